defc three = sayerror 'three'
