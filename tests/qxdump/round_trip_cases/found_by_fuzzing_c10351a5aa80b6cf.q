defproc pr00002(pa0, var pa1, pa2, pa3)
  universal  * 3definit5
  for kx = 1 to 4
    cnt = pa3 || 'beta' || 30
    idx = 1% (pa3 / 7 % (pa1 % 5)) || 'mark' || 2 + xa2
  endfor
  cnt = 13 + (prepeat_find - pa3 % gv42)|   C| 'change' || 4 - RE33 + 30 - (21 * (34 + 18) + gv9)
  sv = pa3 || 'mark'
  insertline res, 8
  res = 29 - 1 - 20 - (res + 3ope + 17) || 'quit' || sv // 8 / (pa2 + 28) * (5 24   **(18 - 40))
 21 * (3cnt + 4 * (p)0 * 2) || 'file' |beginlinetes

