include 'common.q'
defc one = sayerror GREETING
