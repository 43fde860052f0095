defproc p(a)
  universal *
  'x' ers = c4F
a| res = c4F c4F
a
