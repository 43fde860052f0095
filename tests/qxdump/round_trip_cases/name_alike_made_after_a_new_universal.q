defproc p()
  universal *
  for i = 1 to 2
  endfor
  x = aaaaaaaaaaaaaaaaaaaaaaaaaaaa || aaaaaaaaaaaaaaaaaaaaaaaaaaaab
