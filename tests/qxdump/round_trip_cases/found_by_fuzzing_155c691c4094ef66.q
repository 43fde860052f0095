defproc p()
  universal *
 mp = esc1
  4 tmp mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm-mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmtranslatep()
  unimmmmmmmmmm= h
