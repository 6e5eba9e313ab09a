#!/bin/sh
# Fails when a binary (shared object or executable) exports (defines in its dynamic symbol table) anything but the given symbols.
# usage: check_exported_symbols.sh <binary> <symbol>...
set -eu
library=$1
shift
[ -f "$library" ] || { echo "no file $library"; exit 1; }
# Not counted: the symbols the linker itself defines, and the system libraries' data an executable holds copies
# of (named with the library's version, "name@VERSION"), which stay the library's.
exported=$(nm -D --defined-only "$library" | awk 'NF >= 3 && $3 !~ /@/ { print $3 }' \
    | grep -vxE '_edata|_end|__bss_start|_IO_stdin_used' | sort -u || true)
unexpected=$(printf '%s\n' "$exported" | grep -vxF "$(printf '%s\n' "$@")" || true)
missing=""
for symbol in "$@"; do
    printf '%s\n' "$exported" | grep -qxF "$symbol" || missing="$missing $symbol"
done
status=0
if [ -n "$unexpected" ]; then
    echo "$library exports $(printf '%s\n' "$unexpected" | wc -l) unexpected symbols, for example:"
    printf '%s\n' "$unexpected" | head -20
    status=1
fi
if [ -n "$missing" ]; then
    echo "$library does not export:$missing"
    status=1
fi
[ $status -eq 0 ] && echo "$library exports exactly: ${*:-nothing}"
exit $status
