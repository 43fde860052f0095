defproc p()
  universal *
 er(g sv4 + (-pa3))
  cnt = gv5 + pa4 * 1
