defproc p()
  universal g
  f(x / g * g)
