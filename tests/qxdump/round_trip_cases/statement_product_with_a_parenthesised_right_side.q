defproc p()
  universal *
  res = 1
  5 * (res res)
