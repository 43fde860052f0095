defmain
  x = 1
  2 = x + two_spaces
  x + center_search || 1
