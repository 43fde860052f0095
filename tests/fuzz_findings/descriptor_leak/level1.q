defproc p
include 'level2.q'
