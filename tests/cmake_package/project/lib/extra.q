const EXTRA = ' and more'
