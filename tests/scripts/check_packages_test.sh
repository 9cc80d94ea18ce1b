#!/usr/bin/env bash
# The package check passes with the install list and fails, naming the package,
# when the list leaves out one whose files the configure step used.
set -uo pipefail
ROOT="$1"; BUILD="$2"
source "$ROOT/scripts/lib.sh"
out=$("$ROOT/scripts/check-packages" "$BUILD") || { echo "full list refused:"; echo "$out"; exit 1; }
short=()
for p in "${VYK_PACKAGES[@]}"; do [ "$p" = libxlsxwriter-dev ] || short+=("$p"); done
if out=$("$ROOT/scripts/check-packages" "$BUILD" "${short[@]}"); then
    echo "a list without libxlsxwriter-dev passed:"; echo "$out"; exit 1
fi
grep -q 'not installed by scripts/lib.sh: libxlsxwriter-dev' <<<"$out" || { echo "$out"; exit 1; }
