#!/bin/sh
# The about text: any non-empty argument prints it on standard output and
# ends with status 0; an empty argument does not count as one.
set -u
memport=$1
expected=$(printf 'memport: Memory and I/O port monitor for the real-mode PC.\r\nThe programm read/write of memory and i/o port. V3.')
status=0
for arguments in "x" "first second" "-h"; do
    # shellcheck disable=SC2086
    actual=$("$memport" $arguments </dev/null)
    code=$?
    if [ "$code" -ne 0 ] || [ "$actual" != "$expected" ]; then
        echo "memport $arguments: status $code, printed:"; printf '%s' "$actual" | od -c | head
        status=1
    fi
done
# An empty argument is no argument: the monitor wants its terminal.
if "$memport" "" </dev/null >/dev/null 2>&1; then
    echo "memport '' did not refuse a standard input that is no terminal"
    status=1
fi
exit $status
