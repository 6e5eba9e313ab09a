#!/bin/sh
# Validates the built LV2 bundle's Turtle files against the installed LV2 vocabularies (lv2_validate, which
# needs sord_validate). lv2_validate does not quote its arguments, so it runs inside the bundle folder, whose
# name holds a space, on the bare file names.
set -eu
bundle=$1
command -v sord_validate >/dev/null || { echo "sord_validate is missing (Debian package sordi)"; exit 1; }
cd "$bundle"
set -- *.ttl
[ -f "$1" ] || { echo "no Turtle files in $bundle"; exit 1; }
status=0
report=$(lv2_validate "$@" 2>&1) || status=$?
echo "$report"
if [ "$status" -ne 0 ] || echo "$report" | grep -q "^error"; then
    echo "lv2_validate found errors in $*"
    exit 1
fi
echo "$report" | grep -q "Found 0 errors" || { echo "lv2_validate gave no verdict"; exit 1; }
