#!/usr/bin/env bash
# What scripts/run makes for the station's account alone: the starter settings file
# (0600, even over an older one readable by all and under umask 022) and the engine's
# lock folder (0700; one that another local user made first, or a link in its place,
# is refused, not used). The other user is nobody, as root may be (setpriv).
set -uo pipefail
ROOT="$1"
source "$ROOT/scripts/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
mode() { stat -c %a "$1"; }

umask 022
vyk_write_starter_config "$work/conf.ini"
[ "$(mode "$work/conf.ini")" = 600 ] || fail "starter settings are $(mode "$work/conf.ini")"
grep -q 'Local=1' "$work/conf.ini" || fail "starter settings without their database section"
printf 'old' > "$work/old.ini"
chmod 644 "$work/old.ini"
vyk_write_starter_config "$work/old.ini"
[ "$(mode "$work/old.ini")" = 600 ] || fail "rewritten settings are $(mode "$work/old.ini")"

# A new lock folder, and one of this user's made wider before.
( FIREBIRD_LOCK="$work/lock"; vyk_firebird_env ) || fail "a new lock folder was refused"
[ "$(mode "$work/lock")" = 700 ] || fail "the new lock folder is $(mode "$work/lock")"
mkdir -m 777 "$work/wide"
( FIREBIRD_LOCK="$work/wide"; vyk_firebird_env ) || fail "this user's own lock folder was refused"
[ "$(mode "$work/wide")" = 700 ] || fail "this user's lock folder stays $(mode "$work/wide")"
# A link in its place.
mkdir "$work/elsewhere"
ln -s "$work/elsewhere" "$work/linked"
if ( FIREBIRD_LOCK="$work/linked"; vyk_firebird_env ) 2>/dev/null; then fail "a linked lock folder was used"; fi

if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    chmod 1777 "$work"
    setpriv --reuid=nobody --regid=nogroup --clear-groups mkdir -m 777 "$work/theirs" || fail "nobody could not make a folder"
    out=$( (FIREBIRD_LOCK="$work/theirs"; vyk_firebird_env) 2>&1 ) && fail "another user's lock folder was used"
    grep -q "refused" <<<"$out" || fail "the refusal is not told: $out"
    [ "$(mode "$work/theirs")" = 777 ] || fail "another user's folder was changed"
    # The other user reads no settings file.
    if setpriv --reuid=nobody --regid=nogroup --clear-groups cat "$work/conf.ini" >/dev/null 2>&1; then
        fail "another user reads the starter settings"
    fi
else
    echo "another local user is not available (root and setpriv): its cases are left out"
fi
[ "$fails" = 0 ]
