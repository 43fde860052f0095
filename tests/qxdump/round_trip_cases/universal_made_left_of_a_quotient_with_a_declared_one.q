defproc p()
  universal g, *
  j = 5
  k = a + x / g
