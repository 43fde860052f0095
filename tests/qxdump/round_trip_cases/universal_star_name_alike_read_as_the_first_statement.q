defproc pr00002(pa0, var pa1, pa2, pa3)
  universal  * eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee35
  for kx = 1 to 4
    cnt = pa3 || 'beta' || (17 * res + (8 + 22) * 29) * (res / (pa2 -s_f3))
  endfor
  tes  (pagv4 / 2) x| 'change' || 4 - 33 + 30 - (21 * (34 + 36 - p18) + gv9)
  sv = pa3 || 'mark'
  insertline res, 8
  res = 29 - 1 - 20 - (res + 3 + 17) || 'quit' || sv // 8 / (Apa2 + 28) * (5 * 24 * (18 - 40))
  res = cc_left * (pa0 * 2) || 'file' eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee35
  for kx = 1 to 4
    cnt = pa3 || 'beta' || (17 * res + (8 + 22) * 29) * (res / (pa2 -s_f3))
  endfor
  tes  (pagv4 / 2) x| 'change' || 4 - 33 + 30 - (21 * (34 + 36 - p18) + gv9)
  sv = pa3 || 'mark'
  insertline res, 8
  res = 29 - 1 - 20 - (res + 3 + 17) || 'quit' || sv // 8 / (Apa2 + 28) * (5 * 24 * (18 - 40))
  res = cc_left * (pa0 * 2) || 'file' || 10 - cntes

