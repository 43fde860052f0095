defproc p()
  universal *
  x = 5
  b = 'B'
