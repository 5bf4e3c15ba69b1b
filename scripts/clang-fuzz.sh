#!/usr/bin/env bash
# Compiles the whole tree a second time with clang (warnings as errors) into build-clang/, every
# library under AddressSanitizer and UndefinedBehaviorSanitizer, runs the unit tests under the
# sanitizers (those that need an address-space limit skip themselves: it cannot work under
# AddressSanitizer), then runs each reader's fuzz target for a short fixed time on the seeds the
# program's writers make (tests labelled "fuzz").
# Called by test.sh after the g++ build's tests; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/phase.sh

cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQOR3_FUZZ=ON -DQOR3_WERROR=ON >/dev/null
phase "clang build with sanitizers" cmake --build build-clang --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Leaks inside the system's desktop libraries (a child process on a real X server loads them) are
# not the program's.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan-system-libraries.supp"
phase "Tests under the sanitizers" ctest --test-dir build-clang -LE fuzz --output-on-failure --parallel 8 --timeout 600
phase "Fuzz runs" ctest --test-dir build-clang -L fuzz --output-on-failure --parallel "$(nproc)"
