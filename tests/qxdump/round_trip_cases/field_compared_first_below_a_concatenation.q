defproc p(v)
  2 = v.markcolor = 0 || v
