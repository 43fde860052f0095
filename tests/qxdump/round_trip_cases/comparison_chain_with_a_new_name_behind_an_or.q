defproc p()
  universal *
  s = 5
  s | q = r = t >> a
