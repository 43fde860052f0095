defproc p()
  universal *
  s = 5
  s | q = 3 a
