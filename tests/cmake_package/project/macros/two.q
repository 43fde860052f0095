include 'other.q'
compile if DEBUG = 1
defc two = sayerror AGAIN
compile endif
