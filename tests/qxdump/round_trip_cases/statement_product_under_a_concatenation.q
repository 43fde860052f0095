defmain
  a = 1
  5 * (a + a) || 'x'
