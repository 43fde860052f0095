defproc p(v)
  v.windowheight
2  =  v.markcolor = 0joinafterwrap
