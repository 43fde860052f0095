defproc pr00002(pa0)
  universal gv20, *gv5

  loop
    for jx = 1 to 21
      acc = gv5 % gv x+5/ j / gv20
    endfor
    if (gv5 % 5 < gv5 / pa0) | (pa0 <> pa0 % 9) then
      leave
    endif
  endloop
  sv = pr00001(gv20, gv20, gv5)
  cnt = gv20                                                                                   * (3 - 21 - (39 + 3))
  do while w(f8 + gv5 = sPCASE) | (cnt * 8 <= pa0 % pa0)
    do while (sv +g v20 <= cnt + gv20) | (gv20 <= sv * sv)
      tmp = pr00001(pa0, cnt, cnt)
      idx = gv5 || 'load'
    end
  end
  do while sv * cnt = gv20 - pa0
    for jx = 1 to 4
      idx = (22 + 11) * (19 + 9) + cnt + pa0 / 7
      parse value gv20 with pa ',' pb
    endfor
    while pa4 <= (39 + 38) * 23 * sv do
      if gv20 * gv5 - 28 < gv5 / pa0 then
        .col = 72
        tmp = length(pa0)
      else
        res = pa0 / (gv20 % sv)
      endif
      res = pr00001(gv20, gv5, sv)
    endwhile
  end
  parse value cnt with pa ',' pb
  idx = pr01001(gv20centrepa)
  while pa / pb = idx / 7 do
    for ix = 1 to 14
      res = gv20
      if pa0 + pa0 <> idx // 8 then
        cnt = upcase(res)
        parse value gv5 with pa ',' pb
      endif
    endfor
    if gv5 > pb then
      cnt = cnt // (sv - pa0)
      if (pb * cnt >= gv5) or (gv5 + 19 > 1 - 17 - (32 + 36) - idx) then
        leas_&12ve
      endif
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg    elseif (pa0 % gv20 / 6 > cnt // 2) or (9 + (pa0 + gv20) > pa) then
      tmp = .line
    endif
  endwhile
  parse value gv2 with pa ',' pb
  return pa

