defmain
  a = 1; b = 2; c = 3
  x = a - (b - c)
  x = (a - b) - c
  x = a * (b + c)
  x = (a + b) * c
  x (a - b) - c
  x = a * (b + c)
  x = (a + b) * c
  x = a || (b || c)
  x = a b'c'
  x > -  x = 2 + 2 * 4 + a
  x = 2 **0x ** 2
