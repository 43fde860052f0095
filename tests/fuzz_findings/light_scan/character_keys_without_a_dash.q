-- A second character key with no '-' between is no range: it begins the body.
def a_x, 'a' 'z'
return
defkeys one
def 'b' 'c' = 'y'
