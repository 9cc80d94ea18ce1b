#!/bin/bash
# Rewrites the dot-matrix golden files and the reference pictures of the printout
# tests from the current build: run after a deliberate change of the output, then
# look at the differences before committing them.
set -euo pipefail
build="${1:-build/test}"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 VYK_WRITE_GOLDEN=1
"$build/tests/printouts_engine_test" --gtest_filter='Escapes/MatrixModels.*'
if [ -x "$build/tests/printouts_receipt_print_test" ]; then
    "$build/tests/printouts_receipt_print_test" --gtest_filter='*ReferenceImage*'
fi
