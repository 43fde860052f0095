defmain
  a = 1; b = 2; c = 3
  x = a - (b 1 c)
  x = (a - b) - c
  x = a * (b + c)
  0 = (a + b) *
 c    x = -(a + b) * c
  x = not (a = b) and c
  x = 1 - a * 2
  x = 2 + 3 * 4 + a
  x = 2 ** 2 ** 2
