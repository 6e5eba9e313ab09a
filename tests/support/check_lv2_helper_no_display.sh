#!/bin/sh
# Runs JUCE's LV2 manifest helper, as the build does, on a copy of the plug-in beside an X server stand-in that
# counts who connects to it (a TCP listener at the display DISPLAY names), and once more with DISPLAY unset. A
# build starts no display of its own, so whatever answers at a display is someone else's and may go away while
# the helper holds it: the helper must connect to none, and write the same description as the built bundle's.
# Usage: check_lv2_helper_no_display.sh <folder to work in> <helper> <built bundle folder> <plug-in library>
set -eu
work=$1
helper=$2
bundle=$3
library=$4
rm -rf "$work"
mkdir -p "$work/plugin"
name=$(basename "$library")
cp "$library" "$work/plugin/$name"

# The stand-in takes the first free port of a display's (6000 + n) above those X servers use, writes the
# display's number, then one line per connection, which it closes at once.
python3 - "$work/display" "$work/connections" <<'EOF' &
import socket, sys
listener = socket.socket()
for number in range(150, 1000):
    try:
        listener.bind(("127.0.0.1", 6000 + number))
        break
    except OSError:
        continue
else:
    sys.exit("no free port for the stand-in")
listener.listen(8)
open(sys.argv[2], "w").close()
with open(sys.argv[1], "w") as out:
    out.write(str(number))
while True:
    connection, _ = listener.accept()
    with open(sys.argv[2], "a") as out:
        out.write("connected\n")
    connection.close()
EOF
standIn=$!
trap 'kill $standIn 2>/dev/null || true' EXIT
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    [ $tries -lt 600 ] || { echo "the display stand-in did not start"; exit 1; }
    kill -0 $standIn 2>/dev/null || { echo "the display stand-in failed"; exit 1; }
    sleep 0.1
done
display="127.0.0.1:$(cat "$work/display")"

status=0
for environment in "DISPLAY=$display" "-u DISPLAY"; do
    rm -f "$work/plugin/"*.ttl
    # shellcheck disable=SC2086
    if ! env $environment "$helper" "$work/plugin/$name"; then
        echo "the helper failed with $environment"
        status=1
        continue
    fi
    for file in manifest.ttl dsp.ttl ui.ttl; do
        if ! cmp -s "$bundle/$file" "$work/plugin/$file"; then
            echo "$file written with $environment differs from the built bundle's:"
            diff "$bundle/$file" "$work/plugin/$file" | head -n 20 || true
            status=1
        fi
    done
done
connections=$(wc -l <"$work/connections")
if [ "$connections" -ne 0 ]; then
    echo "the helper connected $connections times to the display $display"
    status=1
fi
[ "$status" -ne 0 ] || { echo "the helper connected to no display and wrote the bundle's description"; rm -rf "$work"; }
exit $status
