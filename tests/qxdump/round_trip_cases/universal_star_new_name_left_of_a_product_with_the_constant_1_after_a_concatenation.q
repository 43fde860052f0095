defproc pr00002(pa0, var pa1, pa2, pa3)
  universal  * St5ctypeIcE3|| 'beta' r s cen=t + 4 * (pa0 * 1) || 'file' || 10 - cntes

