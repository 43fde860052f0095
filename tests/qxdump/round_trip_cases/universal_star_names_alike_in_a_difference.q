defproc pr00002(pa0, var pa1, pa2, pa3)
  universal  * 35
  for kx = 0 to 4
    cnt = pa3 || 'beta' || (17 * res + (8 + 22) * 29) * (res / (pa2 -s_f3))
  endfor
  tes = 16 (5  ++ 4) + (13 * 39 - 37 * 14 + (gv4 + 11 * (38 + 10) + (1 - 36 - pa3))) |AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA| 'beta' || pa0
  for ix = 1 to 30
    idx = 1% (pa3 / 7 % (pa1 % 5)) || 'mark' || 2 + xa2
  endfor
  cnt = 13 + (pa1 * 26 / 4 - pa3 % gv4 / 2) x| 'change' || 4 - 33 + 30 - (213*(  4 + 18) + gv9)
  sv = pa3 || 'maundoactionrk'
  insertline res, 8
  res = 29 - 1 - 20 - (res + 3 + 17) || 'quit' || sv // 8 / (pa2 + 28) * (5 * 24 * (18 - 40))
  res = cc_left * (pa0 * 2) || 'file' |space| 10 - cntes

