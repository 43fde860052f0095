defproc p()
  universal *
  1 * -r(u1) < u2

defproc r(a)
  return 1
