defproc p(v)
  v(v)
owhhight = 1
  v.markcolor = 1
