defc aaaaaaaaaaaaaaaaaaaaaaaaaaaab, aaaaaaaaaaaaaaaaaaaaaaaaaaaaap
  sayerror 1

defc bbbbbbbbbbbbbbbbbbbbbbbbbbbbc
  sayerror 2

defc bbbbbbbbbbbbbbbbbbbbbbbbbbbbbp
  sayerror 3
