#!/usr/bin/env bash
# The summary at the end of scripts/test: the slowest tests of a ctest JUnit report,
# slowest first, at most the count asked for, and the summed time of all of them.
set -uo pipefail
ROOT="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/report.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Vyk" tests="4" failures="1" time="20">
  <testcase name="core/A.Fast" classname="core/A.Fast" time="0.5" status="run"/>
  <testcase name="weighing/B.Slow" classname="weighing/B.Slow" time="12.25" status="run"/>
  <testcase name="shell/C.Middle" classname="shell/C.Middle" time="3" status="fail"><failure message="x"/></testcase>
  <testcase name="tools/D.Second" classname="tools/D.Second" time="4.25" status="run"/>
</testsuite>
XML
out=$(python3 "$ROOT/scripts/test-times" "$dir/report.xml" 3) || { echo "$out"; exit 1; }
want="== the 3 slowest tests
    12.25 s  weighing/B.Slow
     4.25 s  tools/D.Second
     3.00 s  shell/C.Middle
== 4 tests, summed test time 20 s (0.3 min)"
[ "$out" = "$want" ] || { echo "got:"; echo "$out"; echo "want:"; echo "$want"; exit 1; }
if python3 "$ROOT/scripts/test-times" "$dir/none.xml" 2>/dev/null; then
    echo "a missing report passed"; exit 1
fi
