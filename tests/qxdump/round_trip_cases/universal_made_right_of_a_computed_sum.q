defproc p()
  universal *
  res(gv4 + (-pa3))
  cnt = gv5 + pa4 * 2
