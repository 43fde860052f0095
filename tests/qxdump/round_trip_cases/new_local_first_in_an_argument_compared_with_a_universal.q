defproc a(x)
  return 1

defproc p()
  universal u
  y = a(3 n + 1 >= u)
