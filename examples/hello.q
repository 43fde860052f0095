; A first macro module: one command and one key.
;
; Compile it with   qtav hello.q   and look at the module with   qxdump hello.qx
; A line that starts with a semicolon is a comment; so is the rest of a line
; after two minus signs.

-- On the editor's command line, "hello" shows a message.
defc hello = sayerror 'Hello from Q'

-- F1 runs the text 'hello' as a command, that is the command above.
def f1 = 'hello'
