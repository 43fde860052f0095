include 'common.q'
const AGAIN = GREETING || ' again'
