-- A CDEFINE that names nothing: the CONST after it defines R.
compile if 0
=x; compile endif
cdefine
const R = 1
