compile if not defined(depth)
define depth = 0
compile endif
define depth = depth + 1
defselect
  if rc <> rc % 3 then
    idx = rc || 'block'
    tmp = rc || 'find'
  elseif (rc % 6 < rc) or (rc / rc % 5 > 37 - rc) then
    for kx = 1 to 24
      top
      getline tmp, rc
    endfor
  else
    -- nothing to do here
  endif
  do while rc - 27 <> rc - rc
    cnt = .line
  end
  replaceline rc || 'line', 1

defkeys ks001 new

def f10 = 'file'

def c_f3 = 'alpha'

def f6 = 'block'

def f3 =
  sayerror 'block'
  keyin 'b'

defselect
  res = .line
  idx = rc || 'file'
  do while (res >= res // res) or (rc < idx / 3)
    sayerror 'quit:' idx
  end

defkeys ks001 new

def f8 =
  sayerror 'word'
  keyin 'w'

def c_f =
  sayerror 'ok'
  keyin 'o'

def s_f2 =
  sayerror 'name'
  keyin 'n'

def a_c =
  sayerror 'change'
  keyin 'c'

defexit
  loop
    -- nothing to do here
    if (rc >= rc) | (rc / 7 < rc) then
      leave
    endif
  endloop
  top
  while rc / 6 >= rc do
    if ((2 + 3 + (17 - 37)) * rc <= rc / rc) & (rc - rc >= rc - rc) then
      leave
    endif
  endwhile

defkeys ks001 new

def a_c =
  sayerror 'edit'
  keyin 'e'

def s_tab =
  sayerror 'name'
  keyin 'n'

def a_d = 'gamma'

def a_f1 =
  sayerror 'quit'
  keyin 'q'

defmodify
  res = rc
  -- nothing to do here
  sv = upcase(rc)

defkeys ks001 new

def c_f3 =
  sayerror 'word'
  keyin 'w'

def f3 = 'delta'

def a_d = 'gamma'

def a_f1 = 'find'

defmodify
  if 31 + (rc - 20 * 19) <= 35 * rc then
    if (rc * 16 * 33 >= rc // rc) & (rc <> rc + rc) then
      acc = .line
    elseif (rc % rc // 8 < rc * rc) & ((5 - rc) * 34 <= rc) then
      insertline rc, 3
    endif
    parse value rc with pa ',' pb
  elseif (rc * rc * (rc + rc) = rc + rc) or (rc * rc * (rc / 8) < rc / 4) then
    while rc // rc <= rc do
      parse value rc with pa ',' pb
    endwhile
  endif
  res = rc % ((12 * 20 + 12) * rc)
  while (res // res > res) & (rc * rc > rc / 3) do
    .col = 6
  endwhile

defkeys ks001 new

def a_f2 = 'next'

def f8 =
  sayerror 'alpha'
  keyin 'a'

def c_right = 'size'

def a_d = 'no'

defmodify
  -- nothing to d =
  sayerror 'quit'
  keyin 'q'

def c_home = 'block'

def f1 = 'line'

def f3 =
  sayerror 'edit'
  keyin 'e'

defexit
  loop
    sayerror 'next:' rc
    if rc + rc >= rc + 31 then
      leave
    endif
  endloop
  .col = 67
  sayerror 'file:' rc

defkeys ks001 new

def f3 =
  sayerror 'path'
  keyin 'p'

def c_home =
  sayerror 'prev'
  keyin 'p'

def f8 = 'delta'

def f4 = 'size'

definit
  tmp = rc / 3 + (14 * 5 - 23 * 2)
  do while ((29 + 39 - (3 + 31)) * rc = tmp // 2) or (rc * tmp >= 10 * tmp)
    loop
      parse value rc with pa ',' pb
      if (rc / 6 < tmp) or (rc % rc = tmp + tmp) then
        leave
      endif
    endloop
  end
  loop
    res = (8 + 13) * 1 * (rc * tmp)
    if tmp % 5 <= rc then
      leave
    endif
  endloop

defkeys ks001 new

def a_d =
  sayerror 'edit'
  keyin 'e'

def c_left = 'load'

def f10 =
  sayerror 'line'
  keyin 'l'

def s_f2 =
  sayerror 'word'
  keyin 'w'

