#!/bin/sh
# Reads the built LV2 bundle's description as hosts read it (lilv's lv2info for the ports, sordi for the
# parameters' statements) and checks what a saved session names and what hosts list:
# - every port keeps its index and symbol (the port that takes positions only, added last, after them), and the parameters are the same 2956 IRIs, one per host parameter
#   index (plug:p0000 ... plug:p2955), that sessions name;
# - the placeholders ("X (Reserved)"), which the plug-in lets no host automate, are in no host's lists: hosts
#   list a plug-in's parameters from its patch:writable and patch:readable properties (Ardour shows every
#   writable one among its automatable controls); every other parameter is in both.
# Usage: check_lv2_controls.sh <bundle folder> <plug-in URI>
set -eu
command -v lv2info >/dev/null || { echo "lv2info is missing (Debian package lilv-utils)"; exit 1; }
command -v sordi >/dev/null || { echo "sordi is missing (Debian package sordi)"; exit 1; }
bundle=$1
uri=$2
export LV2_PATH="$(dirname "$bundle")"
fail() {
    echo "$*"
    exit 1
}

# "<index> <symbol>" per port, as the bundle has always described them.
ports=$(lv2info "$uri" | awk '/^[ \t]*Port [0-9]+:/ { sub(":", "", $2); index_ = $2 } /^[ \t]*Symbol:/ { print index_, $2 }')
expected="0 audio_in_1
1 audio_in_2
2 audio_in_3
3 audio_in_4
4 audio_out_1
5 audio_out_2
6 in
7 out
8 latency
9 freeWheeling
10 enabled
11 time"
[ "$ports" = "$expected" ] || fail "the ports are not those sessions name: got
$ports"

triples=$(sordi "$bundle/dsp.ttl" "file://$bundle/dsp.ttl")
short() { sed -e "s|<$uri:\\([^>]*\\)>|\\1|g"; }
parameters=$(echo "$triples" | grep " <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <http://lv2plug.in/ns/lv2core#Parameter> \.$" |
    cut -d' ' -f1 | short | sort)
[ "$parameters" = "$(seq -f 'p%04g' 0 2955)" ] || fail "the parameters are not the IRIs sessions name"
placeholders=$(echo "$triples" | grep ' <http://www.w3.org/2000/01/rdf-schema#label> "X (Reserved)" \.$' | cut -d' ' -f1 |
    short | sort)
[ "$(echo "$placeholders" | wc -l)" -gt 2000 ] || fail "the bundle describes no placeholders"
others=$(echo "$parameters" | grep -vxF "$placeholders")
for list in writable readable; do
    listed=$(echo "$triples" | grep "^<$uri> <http://lv2plug.in/ns/ext/patch#$list> " | cut -d' ' -f3 | short | sort)
    shown=$(echo "$listed" | grep -cxF "$placeholders" || true)
    [ "$shown" -eq 0 ] || fail "patch:$list lists $shown placeholders"
    [ "$listed" = "$others" ] || fail "patch:$list does not list every parameter but the placeholders"
done
echo "$(echo "$others" | wc -l) parameters listed, $(echo "$placeholders" | wc -l) placeholders described but" \
    "not listed, every port and parameter IRI kept"
