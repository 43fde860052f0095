defproc p(a)
  universal *
  'x' a
  res = cnt + 4 * (a * 1)
