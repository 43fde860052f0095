defkeys first_keys
defkeys first_keys
def c_q = 'quit'
defkeys second_keys
defkeys third_keys
defkeys first_keys
defkeys second_keys
