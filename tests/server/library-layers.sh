#!/bin/sh
# Usage: library-layers.sh LIBRARY... (static libraries, lowest first)
# Fails when a library refers to a symbol that none of itself and the libraries before it
# defines, but a library after it does: a call up the layers that the link order hides.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

defined() { nm -P --defined-only "$1" 2>/dev/null | awk 'NF >= 2 && $2 != "U" { print $1 }' | sort -u; }
undefined() { nm -P --undefined-only "$1" 2>/dev/null | awk '{ print $1 }' | sort -u; }

count=0
for library; do
    count=$((count + 1))
    defined "$library" > "$work/defined.$count"
    undefined "$library" > "$work/undefined.$count"
done

status=0
: > "$work/below"
index=0
for library; do
    index=$((index + 1))
    sort -u "$work/below" "$work/defined.$index" -o "$work/below"
    : > "$work/above"
    above=$((index + 1))
    while [ "$above" -le "$count" ]; do
        cat "$work/defined.$above" >> "$work/above"
        above=$((above + 1))
    done
    sort -u "$work/above" -o "$work/above"
    comm -23 "$work/undefined.$index" "$work/below" | comm -12 - "$work/above" > "$work/up"
    if [ -s "$work/up" ]; then
        echo "$(basename "$library") calls up the layers:"
        c++filt < "$work/up" | sed 's/^/    /'
        status=1
    fi
done
exit $status
