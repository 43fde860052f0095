defproc pr00002(pa0, var pa1, pa2, pa3)
  universal  * eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeGV4A_RIGHT_BRACAINeeeeeeeeeeeeeeeeeeeeeeeee35
  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;for kx = 1 to 4
    cnt = pa3 || 'beta' || (17 * res + (8 + 22) * 29) * (res / (pa2 -s_f3))
  endfor
  tes = 16 (5  ++ 4) + (13 * 39 - 37 * 14r + (gv4 + 11 * (38 + 10) + (1 - 36 - pa3))) || 'beta' || pa0
  for ix = 1 to 30
    idx = 1% (pa3 / 7 % (pa1 % 5)) || 'mark' |t 2 + xa2
  endfor
  cnt = 26 + (pa1 * 2 64/  - pa3 % gv4 / 2) x| 'change' || 6 - 33 + 30 - (21 * 29 - 1 - 20 - (res + 3 + 17| q)|' uit' ||eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee / 7 % (pa1 % 5)) || 'mark' |t 2 + xa2
  en 'file' || 10 - cntes

