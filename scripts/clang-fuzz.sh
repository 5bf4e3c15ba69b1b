#!/usr/bin/env bash
# Compiles the whole tree a second time with clang (warnings as errors) into build-clang/, every
# library under AddressSanitizer and UndefinedBehaviorSanitizer, runs the unit tests under the
# sanitizers (those that need an address-space limit skip themselves: it cannot work under
# AddressSanitizer), then runs each reader's fuzz target for a short fixed time on the seeds the
# program's writers make (tests labelled "fuzz").
# Called by test.sh after the g++ build's tests; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQOR3_FUZZ=ON >/dev/null
cmake --build build-clang --parallel "$(nproc)"
cd build-clang
QT_QPA_PLATFORM=offscreen ctest -LE fuzz --output-on-failure --parallel 8 --timeout 600
QT_QPA_PLATFORM=offscreen ctest -L fuzz --output-on-failure --parallel "$(nproc)"
