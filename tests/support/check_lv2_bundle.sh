#!/bin/sh
# Checks that lilv finds the built LV2 bundle under its URI and sees its ports.
set -eu
bundle_parent=$(dirname "$1")
uri=$2
export LV2_PATH="$bundle_parent"
lv2ls | grep -qx "$uri" || { echo "lv2ls does not list $uri"; lv2ls; exit 1; }
info=$(lv2info "$uri")
for kind in AudioPort InputPort OutputPort; do
    echo "$info" | grep -q "lv2core#$kind" || { echo "lv2info shows no $kind"; echo "$info"; exit 1; }
done
echo "$info" | grep -q "Name: *WarpelRack 3" || { echo "lv2info shows the wrong name"; exit 1; }
