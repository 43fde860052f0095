-- A COMPILE directive after a constant's value is no part of it.
const X = 1 compile if 1
compile endif
const Y = (1 +
2) compile if 0
compile endif
defmain
