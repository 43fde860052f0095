include 'common.q'
include 'lib/extra.q'
defc one = sayerror GREETING || EXTRA
