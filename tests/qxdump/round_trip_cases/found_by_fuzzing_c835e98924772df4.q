defproc pr00004(pa0, pa1, pa2)
  universal gv12, gv23
  tmp = (9 - 17 - gv12 * gv23 * (gv23 + pa2)) / pa0 || 'path' || pa2 // 4 % 6 / 3
  sv = gv12
  idx = (tmp + sv) * 18 || 'move' || (gv12 - pa0) * (gv23 // 8) + 37
  tmp = gv12
  idx = (tmp + sv) * 18 || 'move' || (gv12 - pa0) * (gv23 // 8) + 37
  tmp = 32 * (sv // 8 + 38) || 'name' || (tmp * pa1 - (9 + 10) * (37 * 29)) % ((tmp + 13) / (pa2 % gv12))
  32 * (sv // 8 + 38) || 'name' || (tmp * pa1 - (9 + 10) * (37 * 29)) % ((tmp + 13) / (pa2 % gv12))
  cnt = pa1 * gv23 % 7 // 4 * (7 * 31 * (14 + 37)) || 'edit' || 16 + (6 - 10) + (pa0 + tmp + pa1 * tmp)
  sayerror 'text:' pa0
  res = 13 * (cnt * 7 % (gv23 % 3)) + (4 + (23 - 39) + (sv + pa1) // (cnt % gv12)) || 'gamma' || cnt
  return gv12

