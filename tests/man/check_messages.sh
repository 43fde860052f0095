#!/bin/sh
# check_messages.sh MAN PAGE
#
# The rendered qtav(1) lists the messages with the numbers and texts the
# translator writes: a sample worked out by hand, with its closing marks
# (excerpt / location / none), the exit status a POSIX caller sees for
# numbers past 255, blanks kept as written (two after "error:", one at the
# end of 261), and the usage text and location block shown line by line.
set -u
man=$1 page=$2

text=$(env -u MAN_KEEP_FORMATTING LC_ALL=C MANWIDTH=80 "$man" -l "$page") || { echo "FAIL: man -l $page"; exit 1; }

missing=0
while IFS= read -r line; do
    [ -n "$line" ] || continue
    if ! printf '%s\n' "$text" | grep -Eq -- "$line"; then
        echo "FAIL: no line matches: $line"
        missing=1
    fi
done <<'LINES'
^ +108 +"Expecting ';'" \(excerpt\)$
^ +244 +"More than 1039 local variables" \(excerpt\)$
^ +187 +"Syntax error:  expecting if, else, elseif, or endif"( \(excerpt\))?$
^ +239 +"Comment not terminated" \(location\)$
^ +206 +"Unable to open input file: " file$
^ +218 +"Unable to write output file: " output$
^ +235 +"Extraneous parameters"$
^ +257 \(1\) +"Variable not initialized" \(excerpt\)$
^ +261 \(5\) +"\.QX file greater than 64k file size limit\. "$
^ +269 \(13\) +"/D option too long"$
^ +QTAV \[/V\] InputFile\[\.Q\] \[OutputFile\[\.QX\]\] \[/e ErrorFile\]$
^ +Typical usage:   QTAV TAV   translates TAV\.Q into TAV\.QX$
^ +filename=file$
^ +line= line$
^ +col= column$
LINES

# Messages 0 to 11 (the location block and the banner) end no run.
if printf '%s\n' "$text" | grep -Eq '^ +(0|7|9|11) +"'; then
    echo "FAIL: the table lists a message that ends no run"
    missing=1
fi
exit $missing
