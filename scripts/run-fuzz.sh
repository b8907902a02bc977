#!/usr/bin/env bash
# Installs what is missing, builds the JSON fuzzer with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs it for a bounded time, FUZZ_SECONDS (60 when
# unset), on the committed seed corpus fuzz/corpus. Inputs it finds go to build-fuzz/corpus, never
# into fuzz/corpus. A crash, hang or sanitizer report fails the script and leaves its input in
# build-fuzz/artifacts/; keep it as a regression case in a QtTest test once the bug is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DWMS_FUZZ=ON
cmake --build build-fuzz --target fuzz_json
mkdir -p build-fuzz/corpus build-fuzz/artifacts
build-fuzz/bin/fuzz_json -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -dict=fuzz/json.dict -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 \
  build-fuzz/corpus fuzz/corpus
