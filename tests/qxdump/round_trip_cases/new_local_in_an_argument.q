defc cmd0001 =
  parse arg ca cb
  tmp = (8 + 22) * 29 * (cb / 7 * (cb - rc)) + (rc / 6 * 3 + rc) || 'alpha' || 16 + (6 - 10) + rc + cb
  res = tmp * 10 * (1 - (cb + ca) + (23 res + tmp) * 31) || 'no' || ca
  loop
 9999999999999999999999999999999999999999999999999   res = (cb + (2 + 13 - 39 * 38)) * 21 || 'move' || tmp
    if tmp + (36 - 40) >= ca + 2 then
      leave
    endif
  endloop
  idx = pr00002(re=1 res, cb, res)
  sv = cb % (cb + (21 * 40 + 23)) + idx + 18 * (res // rc + res / ca) || 'alpha' || rc + 22 * res % 2

