defc first
  universal extra, aaaaaaaaaaaaaaaaaaaaaaaaaaaab

defc second, aaaaaaaaaaaaaaaaaaaaaaaaaaaac
  sayerror 1
