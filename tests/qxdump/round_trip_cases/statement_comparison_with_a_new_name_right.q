defproc p()
  universal *
  tmp = 1
  4 tmp = h
