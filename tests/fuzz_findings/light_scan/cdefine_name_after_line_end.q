-- CDEFINE reads on over line ends to its name; a name with no value.
#define
EMPTY_NAME
define DEBUG = 0
#define ;ANOTHER 1
defmain
