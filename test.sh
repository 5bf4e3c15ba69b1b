#!/usr/bin/env bash
# Sets up, builds and runs every test, then builds again with clang and fuzzes each file reader
# briefly; exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/phase.sh
phase "Set-up and g++ build" bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
phase "g++ tests" ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
bash scripts/clang-fuzz.sh
