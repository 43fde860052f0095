defproc p()
  universal *
  res(gv4 + (1pa3))
  cnt =stoponrca4 * 2
