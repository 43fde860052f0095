defproc p()
  universal *
  res cnt4 * (pa0 * rc)
