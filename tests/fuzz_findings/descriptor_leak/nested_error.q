include 'level1.q'
