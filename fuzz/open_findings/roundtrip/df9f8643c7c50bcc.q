defmain
  universal u
   1=u 
defc c
  u = 2
