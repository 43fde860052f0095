defmain
  center_seaarc1h = 1
  twospaces = 0
  jc1h = 1defproc p()
  universal *S
  j == b + a *roc p()
  unistoponrcS
  j ==
  twospaces = 0
  join_a = 1
  twospaces =  'dir' b + 
a  1
