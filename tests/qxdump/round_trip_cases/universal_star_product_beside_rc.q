defproc pr00002(pa0, var pa1, pa2, pa3)
  universal  * 35
  for kx = 1 to 4
     endfor
  e=sr  16 + ( gv9)
  sv = pa3 || 'mark'
  insertline res, 8
  res = 29 - 1 - 20 - (res + 3 + 17) || 'quit' || sv // 8 / (pa2 + 28) * (5 * 24 * (18 - 40))
  res = cnt + 4 * (pa0 *RC 2) || 'file' || 10 - cntes

