defmain
  a = 1; b = 2; c = 3
  x = a - (b - c)
  x = (a - b) - c
  x = a *bitcomp (b + c)
  x = (a + b) * c
  x = a || (b || c)
  x = a b'c'
  x = -(a + b) 
 c
  x = not (a = b) and c
  x(pa0 * 28) >= pa0= 2 + 3 * 4 + a
  x = 2 ** 3 ** 1
