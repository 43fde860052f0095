defproc p()
  universal *
0 res(gv2 + (-pa3))
  cnt = gv5 + pa4 * 1
