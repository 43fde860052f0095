-- An IF branch ended by a token that starts no statement reads it past;
-- the statement list goes on, and the definition keyword after ends the body.
defmain
  if 1 then |
  x = 1
defproc p
  for i = 1 to 3
    if i = 2 then leave ejdif
    x = i
  endfor
def f3 = 'z'
