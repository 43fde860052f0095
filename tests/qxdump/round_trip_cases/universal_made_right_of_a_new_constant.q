defproc p()
  universal *
  gv5
  if (f8 gv5) = spcase then
  endif
