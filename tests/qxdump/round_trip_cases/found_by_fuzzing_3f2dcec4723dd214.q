defmain
  universal u0
defc  u
