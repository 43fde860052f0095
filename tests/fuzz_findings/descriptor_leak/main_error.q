defmain
  x = (
