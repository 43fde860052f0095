; every kind of definition
ea_comment 'made for the reader'
const LIMIT = 3
set insert_state 0

defmain
  universal counter
  if arg(1) = '' then
    sayerror 'no argument'
  elseif arg(1) = 'x' then
    counter = 1
  else
    counter = 2
  endif
  for i = 1 to LIMIT
    if i = 2 then iterate endif
    if i = 5 then leave endif
    counter = counter + i
  endfor
  while counter > 0 do
    counter = counter - 1
  endwhile
  loop
    leave
  endloop
  getline line, 1
  parse value line with first rest
  call show(first, rest)
  .col = 5
  x = .line
  keys edit_keys

defc hello, hi = sayerror 'Hello' || arg(1)
  return 'done'

definit
  sayerror 'one'
definit
  sayerror 'two'
definit
  sayerror 'three'
defexit
  sayerror 'bye'
defload
  sayerror 'load'
defselect
  sayerror 'select'
defmodify
  sayerror 'modify'

defproc show(a, var b)
  b = a || b
  return b

defkeys my_keys new clear
def 'a'-'z', f1 = 'hello'
def c_x = top
defkeys edit_keys
def f2 = sayerror peek32(1, 2, 3)
