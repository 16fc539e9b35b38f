#!/bin/sh
# Usage: library-layers.sh LIBRARY... (static libraries, lowest first)
# Fails when a library refers to a symbol that none of itself and the libraries before it
# defines, but a library after it does: a call up the layers that the link order hides.
set -eu
found=$(mktemp)
trap 'rm -f "$found"' EXIT
for library; do
    [ -r "$library" ] || { echo "no library: $library" >&2; exit 2; }
done
layer=0
for library; do
    layer=$((layer + 1))
    nm -P "$library" | awk -v layer="$layer" -v name="$(basename "$library")" \
        'NF >= 2 { print layer, name, ($2 == "U" ? "U" : "D"), $1 }'
done | awk '
    $3 == "D" { if (!($4 in lowest) || $1 < lowest[$4]) lowest[$4] = $1; next }
    { wanted[$1 " " $2 " " $4] = 1 }
    END {
        status = 0
        for (entry in wanted) {
            split(entry, part, " ")
            if ((part[3] in lowest) && lowest[part[3]] > part[1]) {
                print part[2] " calls up the layers: " part[3]
                status = 1
            }
        }
        exit status
    }' > "$found" && exit 0
c++filt < "$found"
exit 1
