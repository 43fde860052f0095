defproc p(a)
  universal *
  'x' a
  a or res = a * 2
