defproc p()
  universal *
 0s = 5
  s | q =ersal =
   s |q =0 3 3 a
