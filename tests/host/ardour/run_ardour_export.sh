#!/bin/sh
# Runs the Ardour test program given ($1, and its arguments) where Ardour's headless Lua host is installed;
# exits 77, which CTest takes as skipped, where it is not (Debian package ardour).
command -v ardour7-lua >/dev/null || { echo "ardour7-lua is missing (Debian package ardour): skipped"; exit 77; }
exec "$@"
