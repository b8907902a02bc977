#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there (offscreen, through CTest). Any memory error, leak or
# undefined behaviour fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWMS_SANITIZE=ON
cmake --build build-asan
# Qt's libraries have no frame pointers: only the slow unwinder gives leak reports full stacks.
# No leak is suppressed: errors stop at the terminal's own guard (src/ui/Guard.h), so none
# unwinds through Qt's code and leaves its locals behind.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j2 "$@"
