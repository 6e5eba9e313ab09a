#!/bin/sh
# Fails when a binary defines a C++ symbol outside the project's namespace (wr) and the libraries' own: anything
# whose outermost scope is not wr, juce, std, the VST3 SDK or the compiler's runtime, and that is no entry point.
# usage: check_namespace_symbols.sh <binary>...
set -eu
[ $# -ge 1 ] || { echo "usage: $0 <binary>..."; exit 2; }
status=0
for binary in "$@"; do
    [ -f "$binary" ] || { echo "no file $binary"; status=1; continue; }
    # Mangled names tell the outermost scope exactly: after the special-name prefixes (vtable, typeinfo, guard
    # variable, thunks, local statics) and the nested-name marker with its qualifiers, a global name starts
    # with its length; std's names start with S.
    offenders=$(nm --defined-only "$binary" | awk '{ print $NF }' | grep '^_Z' | sort -u | awk '
        {
            s = substr($0, 3)
            while (1) {
                if (s ~ /^(TV|TI|TS|TT|TH|TW|GV|GR|Z)/) { s = substr(s, 3 - (s ~ /^Z/)); continue }
                if (s ~ /^T[hv]/) { sub(/^T[hv]n?[0-9]+_(n?[0-9]+_)?/, "", s); continue }
                if (s ~ /^Tc/) { sub(/^Tc(h|v)n?[0-9]+_(n?[0-9]+_)?(h|v)n?[0-9]+_(n?[0-9]+_)?/, "", s); continue }
                break
            }
            sub(/^L/, "", s)
            sub(/^N/, "", s)
            sub(/^[rVKRO]+/, "", s)
            if (!match(s, /^[0-9]+/)) next
            n = substr(s, 1, RLENGTH) + 0
            name = substr(s, RLENGTH + 1, n)
            if (name ~ /^(wr|juce|Steinberg|VST3|__gnu_cxx|__cxxabiv1|_GLOBAL__N_1|testing|benchmark)$/) next
            # the OpenGL entry points that JUCE declares at global scope (juce_gl*)
            if (name ~ /^juce_gl/) next
            # entry points, the VST3 SDK'"'"'s global helpers, the compiler'"'"'s static initialisers
            if (name ~ /^(createPluginFilter|main|juce_CreateApplication|GetPluginFactory|lv2_descriptor|lv2ui_descriptor|InitModule|DeinitModule|Presonus|AmIBeingDebugged|isSmtgUnitTesting|setSmtgUnitTesting|smtg_unit_testing_active|converter|converterFacet|stricmp16|strnicmp16|__static_initialization_and_destruction_0)$/) next
            print $0
        }' | c++filt | sort -u || true)
    if [ -n "$offenders" ]; then
        echo "$binary defines $(printf '%s\n' "$offenders" | wc -l) symbols outside wr and the libraries:"
        printf '%s\n' "$offenders" | head -${WR_NM_LIMIT:-50}
        status=1
    else
        echo "$binary: every C++ symbol is in wr, a library's namespace or an entry point"
    fi
done
exit $status
