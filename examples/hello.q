; A first macro module: one command, one key.
defc hello = sayerror 'Hello from Q'

def f1 = 'hello'
