#!/usr/bin/env bash
# The set-up step of scripts/run: a station already running is told once, as the
# start that follows brings its window to the front; another failure of the set-up
# program shows its own message and fails the run.
set -uo pipefail
ROOT="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/bin"
source "$ROOT/scripts/lib.sh"
fake() {
    printf '#!/usr/bin/env bash\necho "VykSetup: %s" >&2\nexit %s\n' "$1" "$2" >"$dir/bin/VykSetup"
    chmod +x "$dir/bin/VykSetup"
}
fake "the station program Vyk is running on /x/VYK.FDB; close it and run again (nothing was set up)" 6
out=$(vyk_setup_local_station "$dir" 2>&1) || { echo "a running station failed the run: $out"; exit 1; }
[ "$out" = "The station is already running: its window is brought to the front." ] ||
    { echo "got: $out"; exit 1; }
# In the station's language, as its settings file names it.
printf '[Params]\r\nlang=Polish\r\n' >"$dir/conf.ini"
out=$(vyk_setup_local_station "$dir" "$dir/conf.ini" 2>&1) || { echo "a running station failed the run: $out"; exit 1; }
[ "$out" = "Stacja już działa: jej okno zostaje przeniesione na wierzch." ] || { echo "got: $out"; exit 1; }
printf '[Params]\r\nlang=English\r\n' >"$dir/conf.ini"
out=$(vyk_setup_local_station "$dir" "$dir/conf.ini" 2>&1)
[ "$out" = "The station is already running: its window is brought to the front." ] || { echo "got: $out"; exit 1; }
fake "cannot create the database" 3
out=$(vyk_setup_local_station "$dir" 2>&1)
rc=$?
[ "$rc" -eq 3 ] || { echo "a failed set-up gave $rc"; exit 1; }
[ "$out" = "VykSetup: cannot create the database" ] || { echo "got: $out"; exit 1; }
fake "" 0
out=$(vyk_setup_local_station "$dir" 2>&1) || { echo "a good set-up failed: $out"; exit 1; }
echo ok
