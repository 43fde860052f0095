defproc p()
  universal *
  j = 5
  k = b + a * 1
