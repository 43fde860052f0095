defkeys first_keys
def 'a' = 'text'
defkeys first_keys
def 'b' =
  universal u
defkeys second_keys
defkeys first_keys
