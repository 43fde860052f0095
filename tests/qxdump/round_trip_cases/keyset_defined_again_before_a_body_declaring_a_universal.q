defkeys first_keys
defkeys first_keys
def 'b' =
  universal u
defkeys second_keys
defkeys first_keys
