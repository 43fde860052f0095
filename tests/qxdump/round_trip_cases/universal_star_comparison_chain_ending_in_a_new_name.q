defproc p()
  universal *
 5s = 5
  s | q =ersal =s_d>>everifyl
   s |q =0 3 3 a
