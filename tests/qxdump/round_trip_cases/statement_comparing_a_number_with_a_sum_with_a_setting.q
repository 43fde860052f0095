defmain
  a = 1; b = 2; c = 3
  x = a - (b - c)
  x = (a - b) - c
  x = a * (b + c)
  x = (a + b) * c
  x = a || (b || c)
x = not (a = b) and c
  x = 1 - a * 2
 2 =  x +two_spaces
  x = 2 ** 3 ** 2
