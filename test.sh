#!/usr/bin/env bash
# Sets up, builds and runs every test, then builds again with clang and fuzzes each file reader
# briefly; exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
bash scripts/clang-fuzz.sh
