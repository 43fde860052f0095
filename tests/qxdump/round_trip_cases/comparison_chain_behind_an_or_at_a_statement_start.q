defproc p()
  universal *
  s = 5
  s | q = r = s | a
