#!/bin/sh
# Runs a program as a builder's shell would, with HOME at an empty folder and the XDG user folders unset (so
# that they follow HOME), and checks that nothing appeared in that folder: what tests and build tools make of
# the user's folders (a preset library, preferences, caches) goes elsewhere.
# Usage: check_home_untouched.sh <folder to use as HOME> <program> [arguments...]
set -eu
home=$1
shift
rm -rf "$home"
mkdir -p "$home"
status=0
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$home" "$@" || status=$?
left=$(cd "$home" && find . -mindepth 1 | head -n 20)
rm -rf "$home"
[ "$status" -eq 0 ] || { echo "$1 failed (exit status $status)"; exit 1; }
[ -z "$left" ] || { echo "$1 wrote into HOME:"; echo "$left"; exit 1; }
echo "$1 left HOME untouched"
