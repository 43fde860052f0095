defmain
  x = 1
