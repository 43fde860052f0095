defmain
  f(y) > y
