-- A DEFKEYS takes any further names; a DEF follows on the same line.
defkeys my_keys new clear some_word def f1 = 'x'
defkeys spare_keys overlay
def f2 = 'y'
