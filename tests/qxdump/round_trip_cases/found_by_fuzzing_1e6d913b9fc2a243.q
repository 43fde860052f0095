defproc p()
  universal *
  r  =se1
  5 * (res res)e