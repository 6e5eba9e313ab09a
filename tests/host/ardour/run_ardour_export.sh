#!/bin/sh
# Runs the Ardour test program given ($1, and its arguments) where Ardour's headless Lua host is installed;
# exits 77, which CTest takes as skipped, where it is not (Debian package ardour). WR_ARDOUR_LIBS names the
# folder of Ardour's programs (its plug-in scanners), where ardour7-lua runs its Lua host from.
lua=$(command -v ardour7-lua) || { echo "ardour7-lua is missing (Debian package ardour): skipped"; exit 77; }
WR_ARDOUR_LIBS=$(sed -n 's|^exec \(.*\)/luasession.*|\1|p' "$lua")
[ -x "$WR_ARDOUR_LIBS/ardour-vst3-scanner" ] || { echo "no ardour-vst3-scanner beside $lua's Lua host"; exit 1; }
export WR_ARDOUR_LIBS
exec "$@"
