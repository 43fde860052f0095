defmain
  a = 1
  1 + center_search
  1 = two_spaces || a
  1 = not a
  1 * bitcomp a || a
