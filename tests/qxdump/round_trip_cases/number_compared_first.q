defmain
  universal u
   1=u 
  1 = u || 2
defc c
  u = 2
