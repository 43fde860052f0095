defmain
  a = 1
  0 = (a + a) * a = -a
