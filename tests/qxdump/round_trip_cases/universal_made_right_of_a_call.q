defproc p()
  universal *
  cnt() | c
  res(-(pa3) + gv4)
