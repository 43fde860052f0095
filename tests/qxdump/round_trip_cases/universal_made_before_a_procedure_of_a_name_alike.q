defproc p()
  universal *
  x = 5
  aaaaaaaaaaaaaaaaaaaaaaaaaaaa = 1
  aaaaaaaaaaaaaaaaaaaaaaaaaaaab()
