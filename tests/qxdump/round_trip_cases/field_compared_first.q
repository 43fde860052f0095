defmain
  x =a_x 'a'
  x.col'a'
  x.col 
0x   = .col
  .col  x .col&
  .col
  .Last = 1
