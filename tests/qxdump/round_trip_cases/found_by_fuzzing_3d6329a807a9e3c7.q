defmain
  a = 1; b = 2; c = 3
  x = a - (b 1 c)
  x = (a - b) - c
  x = a * (b + c)
  0 = (a + b) * - (b 1 c)
  x = (a - b) - c
  x = a * (b + c)
  0 = (a + b) *f11    x = -(a + b) * c
  x = not (a = b) and  x = 2 ** 2 ** 2
