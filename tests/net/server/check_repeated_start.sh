#!/bin/sh
# Starts the stand-in three times over one folder, as a repeated CTest run starts its fixture, then stops it
# once: while it runs, one server answers for the folder (each start replaces the one before) at the ports
# ports.json names, and after the stop none is left.
# Usage: check_repeated_start.sh <python3> <stand-in script> <folder to work in>
set -eu
python=$1
script=$2
folder=$3
rm -rf "$folder"

servers() {
    # The stand-ins serving this folder, by the command line each was started with (a process that ends
    # while it is read is not counted).
    "$python" - "$folder" <<'COUNT'
import glob, sys
count = 0
for path in glob.glob("/proc/[0-9]*/cmdline"):
    try:
        args = open(path, "rb").read().split(b"\0")
    except OSError:
        continue
    count += b"serve" in args and sys.argv[1].encode() in args
print(count)
COUNT
}

status=0
for run in 1 2 3; do
    "$python" "$script" start "$folder"
    running=$(servers)
    if [ "$running" -ne 1 ]; then
        echo "after start $run, $running servers serve $folder"
        status=1
    fi
done
port=$("$python" -c 'import json, sys; print(json.load(open(sys.argv[1]))["plain"])' "$folder/ports.json")
if ! "$python" -c 'import sys, urllib.request; urllib.request.urlopen("http://127.0.0.1:%s/missing/x/y" % sys.argv[1])' \
        "$port" 2>&1 | grep -q "404"; then
    echo "no server answers at the port ports.json names ($port)"
    status=1
fi
"$python" "$script" stop "$folder"
left=$(servers)
if [ "$left" -ne 0 ]; then
    echo "after the stop, $left servers serve $folder"
    status=1
fi
[ "$status" -ne 0 ] || { echo "each start replaced the server before it; the stop left none"; rm -rf "$folder"; }
exit $status
