#!/usr/bin/env bash
# Installs what is missing, builds the tests whose requests run on several threads (the
# channel itself on http and https, its background form, the packing session, the camera's
# frame converter and decoder, its print queue, the scanner screen and the photo screens, the
# retries of a request that never reached the host, the support log's writer thread) with
# ThreadSanitizer into build-tsan/ and runs them; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWMS_TSAN=ON
threaded_tests=(tst_requestchannel tst_https tst_backgroundrequest tst_packingsession tst_frameconverter
                tst_framedecoder tst_printqueue tst_formscan tst_formcamera tst_transportfailures tst_supportlog)
cmake --build build-tsan --target "${threaded_tests[@]}" tst_tsancanary
# The longest history: a race's earlier access must keep its stack, or the suppression of what
# QtConcurrent::run builds (tsan.supp) cannot recognise it and a busy test reports it at random.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 history_size=7 suppressions=$PWD/scripts/tsan.supp"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-tsan --output-on-failure \
    -R "^($(IFS='|'; echo "${threaded_tests[*]}")|tst_tsancanary_.*)\$"
