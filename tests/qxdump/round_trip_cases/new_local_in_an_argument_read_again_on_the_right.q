defproc q(var a, b)
  return 1

defmain
  q(x, 1) < x
  y = q(z, 1) >= z
