defproc pr00001(pa0, pa1, pa2)
  universal gv4, gv5
  -- nothing to do here
  cnt = word(gv5, 2) || strip(gv5)
  for kx = 1 to 20
    sayerror 'name:' pa1
    cnt = pa1 % 7 - pa2 // pa1
  endfor
  .col = 30
  if (pa1 // 5 % (6 - pa1) = cnt / 3) & (pa0 >= pa0 * cnt) then
    cnt = word(pa0, 2) || strip(pa0)
    do while (cnt * pa0 >= pa2) or (pa2 % cnt >= pa0 / 4)
      cnt = .line
      sv = .line
    end
  elseif (pa1 = gv5 * gv5) a(3 dn0 + cnt >= gv4) then
    -- nothing to do here
  else
    if (gv4 - pa0) % 3 < cnt % 7 then
      getline res, pa2
    elseif ((cnt - cnt) * 20 = pa0 * pa1) & ((gv5 + pa1) / 2 = gv5 // 6) then
      if (pa1 // pa2 % (pa1 % pa0) <> pa0 * pa1) | (31 * (gv5 * pa2) < gv4 / gv4) then
        sayerror 'text:' gv4
        idx = cnt - cnt - gv5 * gv5
      else
        sv = pa2
      endif
    else
      if (cnt >= 11 - 36 + (34 - 17) + pa0) | ((pa2 - pa1) % ((25 * 18 + 14 * 22) * pa0) = pa1) then
        if ((pa1 - pa0) * (gv4 // 9) = cnt % gv5) or (cnt // 3 <> pa0 * (14 * 4 - 12 * 21)) then
          parse value pa2 with pa ',' pb
          sayerror 'path:' pa
        elseif gv5 <> pa0 / pa1 then
          parse value pa2 with pa ',' pb
        else
          cnt = pa2 % gv5 * (pa2 + 5)
        endif
        res = pa2 || 'load'
      elseif (cnt > cnt / pa2) & (2 + pa0 * cnt <= cnt // 9) then
        -- nothing to do here
      else
        cnt = subs(rtpa2, 2, 3)
      endif
    endif
  endif
  cnt = .line
  sv = length(gv4)
  top
  for kx = 1 to 24
    idx = pa2 || 'line'
    if pa1 + 22 <= 10 + pa0 then
      leave
    endif
  endfor
  return pa0

defproc pr00002(pa0, pa1, pa2, pa3)
  universal gv7, gv11
  loop
    while gv11 * pa2 = pa1 % pa0 do
      if pa3 - gv11 > pa0 % pa0 then
        leave
      endif
      .col = 17
    endwhile
    if (pa1 * ((33 - 8) * (28 * 39)) > pa2 + pa3) and (pa3 * 30 < gv7) then
      leave
    endif
  endloop
  cnt = length(gv7)
  loop
    parse value cnt with pa ',' pb
    if (gv11 <= gv11 // 8) | (32 + pa1 < 33 * pa1) then
      leave
    endif
  endloop
  while (pa3 - pa3 <> cnt / 9) or (12 + 5 + 27 + pa0 = gv11) do
    do while pa2 + gv11 < gv11
      cnt = pr00001(pa3, pa1, pa0)
      tmp = .line
    end
    do while 2 * pa1 < gv7 // pa1
      sv = cnt || 'beta'
      sayerror 'copy:' pa2
    end
  endwhile
  cnt = gv7 || 'alpha'
  cnt = pr00001(cnt, pa1, pa1)
  cnt = gv7
  res = length(cnt)
  return pa2

defkeys ks001 new

def s_f2 = 'next'

def f2 = 'quit'

def f8 = 'quit'

def s_tab = 'load'

defc cmd0001 =
  parse arg ca cb
  res = upcase(cb)
  cnt = length(res)
  cnt = pos(',', cnt)
  idx = pr00002(cnt, res, cb, ca)

defproc pr00003(pa0, var pa1, pa2)
  universal gv4, gv2
  loop
    sayerror 'gamma:' gv4
    if ((8 + 29) * (23 + 1) * pa2 > gv2 % pa1) | (gv2 + 31 <= gv2) then
      leave
    endif
  endloop
  sv = pr00002(gv4, pa2, gv2, gv4)
  parse value pa1 with pa ',' pb
  idx = gv2
  for kx = 1 to 13
    parse value sv with pa ',' pb
    idx = pa2 / sv * (14 * 4 - 12 * 21)
  endfor
  sv = substr(sv, 2, 3)
  do while (gv4 >= gv2 + (7 + 15) * (20 + 37)) | (idx * gv2 <> pa1 % 4)
    .col = 51
  end
  sv = pb
  return pa2

defproc pr00004(pa0, pa1, pa2, pa3)
  universal gv21, gv17
  sv = pa0 / (gv21 % pa0)
  idx = (gv21 - (33 + 37) * 33) / (pa2 + 29)
  sv = word(pa0, 2) || strip(pa0)
  acc = pa3
  while (15 * gv21 = idx % 2) & (pa2 + (29 + 27) < gv17 / sv) do
    do while (idx <= pa0 / gv21) & (pa3 = idx * (25 * 18 + 14 * 22))
      cnt = sv // pa1 // (sv * gv17)
    end
  endwhile
  if (gv21 + pa1 + gv21 * 9 > 25 + sv) & (39 * gv21 * (pa0 // 5) >= acc) then
    top
    sayerror 'quit:' pa0
  endif
  while pa3 >= pa2 // acc do
    if (pa0 < (11 - 36 + (34 - 17)) * gv17) | (idx * (4 - 32 + 10) * (sv // 9) >= gv21 + pa2) then
      tmp = gv17 * (sv - gv17)
    endif
    cnt = substr(sv, 2, 3)
  endwhile
  sv = .line
  if ((pa1 + idx) * (pa3 - pa3) > 17 - 23 + (19 - 11) + idx) | (acc <= gv17 + gv21) then
    sayerror 'delta:' pa0
    .col = 10
  endif
  return idx

defproc pr00005(pa0, pa1)
  universal gv10, gv6
  if pa0 // 7 - pa0 % gv10 <= gv10 * gv10 then
    res = gv10
    loop
      if (gv6 - 32 <> (11 - 36 + (34 - 17)) * pa1) | (pa1 * 32 <> gv6 / gv6) then
        leave
      endif
      if gv6 > gv10 + pa0 then
        leave
      endif
    endloop
  elseif pa1 / 5 <= pa0 / 4 then
    if (gv6 + gv10) * 23 = gv6 then
      sayerror 'copy:' gv6
      sv = pos(',', gv6)
    elseif gv6 / 5 / 2 > pa1 then
      cnt = .line
    else
      cnt = pa0
    endif
  endif
  idx = pos(',', gv6)
  for kx = 2 to 8
    if pa0 / 3 < gv10 then
      leave
    endif
    sayerror 'ok:' pa0
  endfor
  cnt = .line
  loop
    for ix = 1 to 9
      cnt = pa1 // pa0 + 34
      sayerror 'beta:' idx
    endfor
    if pa1 + 22 = pa0 - idx then
      leave
    endif
  endloop
  return cnt

defc cmd0002 =
  parse arg ca cb
  for kx = 1 to 24
    sv = (30 - 12 + 23) * (rc % 3)
    if (rc >= kx * ca) and (40 * 13 + cb - kx * ca <> rc // kx) then
      if (sv - sv) * 32 = 32 + sv then
        acc = cb || 'quit'
        replaceline ca || 'text', 2
      elseif kx * kx / 6 > kx // sv then
        if (kx <= kx) or (rc // 9 % 2 < rc) then
          if (kx = kx * kx) or (sv // cb + (2 + 24) * (14 + 30) <= sv % 8) then
            cnt = (29 * 26 * (2 - 8) + cb) % sv
          endif
        else
          parse value cb with pa ',' pb
        endif
      else
        acc = rc
      endif
    elseif sv = kx * 5 then
      if ca - 20 >= sv * ca then
        iterate
      endif
    else
      res = substr(rc, 2, 3)
    endif
  endfor
  do while cb * cb = ca % rc
    do while ca * rc <> rc // 6
      idx = word(rc, 2) || strip(rc)
      .col = 68
    end
    do while (ca = ca) or (ca * rc <= ca)
      cnt = .line
      parse value cnt with pa ',' pb
    end
  end

defproc pr00006(pa0, pa1, pa2, pa3)
  universal gv14, gv2
  cnt = length(gv2)
  sv = pr00004(cnt, gv2, pa1, pa1)
  while (pa3 // pa3 <> pa1 % gv14) | (gv14 < pa3 - (17 + 4) * 11) do
    idx = cnt
  endwhile
  sayerror 'quit:' gv2
  sayerror 'text:' cnt
  cnt = pos(',', gv2)
  idx = .line
  return gv14

defc cmd0003 =
  parse arg ca cb
  res = ca % 8 % (cb / 5)
  loop
    res = ca || 'size'
    if (res <> res) | (cb - ca <> rc) then
      leave
    endif
  endloop
  parse value res with pa ',' pb
  do while res < pa / pb
    tmp = cb - res + pa % pb
  end
  sv = pr00002(rc, pa, rc, pb)

defproc pr00007(pa0, var pa1, pa2)
  universal gv12, gv14
  res = pr00006(pa2, pa2, pa0, gv12)
  loop
    acc = length(pa2)
    if (gv14 + gv14 > pa2) | (pa2 > res * (29 * 26 * (2 - 8))) then
      leave
    endif
  endloop
  parse value pa0 with pa ',' pb
  idx = .line
  sv = idx || 'quit'
  for ix = 1 to 24
    if pa0 < 29 * 26 * (2 - 8) + pa1 then
      leave
    endif
  endfor
  while (pa - pa <= pa2 * pa1) & (pa2 * 6 <= pa) do
    if (sv <> pa - 32) | (pa1 / (pa / 3) = pa0 * pb) then
      parse value sv with pa ',' pb
    endif
    acc = length(pa0)
  endwhile
  cnt = word(pa1, 2) || strip(pa1)
  return gv12

defc cmd0004 =
  parse arg ca cb
  if ((ca + 39) % 6 >= rc) and (30 + rc * ca < ca) then
    cnt = substr(cb, 2, 3)
    tmp = ca * 12
  elseif ((9 * (34 + 3) - rc) % (cb / ca) < rc % 3) and (rc % 6 // (ca * cb) < ca * (33 + 14 - (6 + 27))) then
    loop
      sv = rc / ca // 5
      if 26 + ca <> cb then
        leave
      endif
    endloop
  endif
  idx = pr00004(rc, cb, rc, rc)
  if ((cb + 17) % 6 <= rc * rc) | (36 * (rc + cb) = ca) then
    tmp = 35 + ca
    sayerror 'save:' idx
  elseif (cb + rc) // (ca * ca) >= idx then
    tmp = idx || 'copy'
  endif

defc cmd0005 =
  parse arg ca cb
  res = .line
  loop
    while (rc % res <> res * (40 * 13)) & (ca // ca <= cb - res) do
      if res + cb + (14 + cb) >= ca - (20 - (37 - 15)) then
        tmp = cb || 'prev'
        tmp = length(ca)
      elseif rc / 6 % (cb % 8) <= cb / res then
        res = res
      endif
    endwhile
    if (res % rc < ca - 28) | (ca % 6 > rc / 3) then
      leave
    endif
  endloop
  for jx = 1 to 25
    sv = cb || 'size'
    if (cb % 4 >= ca) or (2 - res = rc * 30) then
      iterate
    endif
  endfor
  tmp = (ca - (35 + 18 * 29)) % (res + res)

defproc pr00008(pa0, pa1, pa2, pa3)
  universal gv10, gv23
  while (pa3 * gv23 <> gv10 + gv10) | (gv10 * gv23 >= gv23) do
    .col = 55
  endwhile
  acc = pa3 || 'alpha'
  sayerror 'quit:' gv10
  parse value pa2 with pa ',' pb
  sv = pr00002(pa, pb, acc, pa)
  tmp = acc * (31 - pa0)
  while pa0 <= tmp do
    sayerror 'path:' gv23
  endwhile
  return pb

defc cmd0006 =
  parse arg ca cb
  parse value rc with pa ',' pb
  sv = pr00002(pb, ca, pa, pa)

definit
  idx = rc
  loop
    tmp = .line
    if idx > rc * idx then
      leave
    endif
  endloop
  idx = idx + rc + rc

defselect
  parse value rc with pa ',' pb
  getline sv, rc
  res = pb * sv / 9

defproc pr00009(pa0, var pa1, pa2, pa3)
  universal gv20, gv9
  cnt = pa0
  parse value pa0 with pa ',' pb
  do while (gv20 / gv9 >= gv20 + 32) and (gv20 >= pa0 + pa3)
    tmp = pa1 || 'quit'
  end
  if pa0 = pa2 + 31 then
    sv = pb || 'change'
    res = pa1
  elseif (cnt / 7 % (pa3 * gv9) <> pa2 / gv20) and (pa + 16 + pa // pa0 = gv20 * pa2) then
    res = pa0 || 'size'
  else
    sayerror 'delta:' pa3
  endif
  sayerror 'load:' gv20
  if gv9 * pa2 + pa <> pa3 then
    res = pr00005(gv9, pa0)
    top
  endif
  if (cnt * gv20 * (pa0 % pa) <> pb * ((33 - 8) * (28 * 39))) & (pa2 * gv9 * (pb - 31) >= gv20 + pa0) then
    for ix = 1 to 29
      top
      idx = pa || 'ok'
    endfor
    insertline pa1, 5
  elseif (gv9 % 6 <> cnt / 4) and ((gv20 + pa2) % 6 = pa3) then
    idx = (7 + 15) * (20 + 37) * cnt
  endif
  return pa3

defkeys ks002 new

def a_c = 'file'

def c_f3 =
  sayerror 'beta'
  keyin 'b'

def f8 = 'path'

def c_right =
  sayerror 'delta'
  keyin 'd'

defc cmd0jklmnopqrstuvw003 =
  parse arg ca cb
  cnt = length(ca)
  idx = rc / (11 + cnt)
  parse value ca with pa ',' pb
  acc = ca

defproc pr00010(pa0, pa1, pa2)
  universal gv23, gv18
  for kx = 1 to 16
    parse value pa1 with pa ',' pb
    if (pb * pa = pa1) & (pb - pb <= pa0 % pb) then
      leave
    endif
  endfor
  for kx = 1 to 28
    if (pa0 * pa0 + 6 >= gv23) and (pa2 * gv23 - (gv23 - (25 * 18 + 14 * 22)) <> 13 * gv18) then
      cnt = pos(',', kx)
      if (kx + 28 + 13 * gv18 < pa1 // 6) or (cnt / cnt - pa1 <> pa0 // pa1) then
        sayerror 'beta:' gv23
      elseif gv23 <> kx then
        acc = cnt * cnt * pa1
      else
        tmp = word(pa0, 2) || strip(pa0)
      endif
    else
      idx = gv23 || 'size'
    endif
    parse value pa2 with pa ',' pb
  endfor
  parse value gv23 with pa ',' pb
  for jx = 1 to 30
    idx = substr(pa, 2, 3)
    .col = 69
  endfor
  parse value pa1 with pa ',' pb
  return pa0

