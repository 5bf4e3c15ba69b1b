#!/usr/bin/env bash
# Sets up and builds the program alone (the tests and benchmarks are built by test.sh), then
# starts it on its shipped program folder with the sample map.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh qor3
sample="build/app/Maps/Sample Map.qm3"
echo "Starting build/app/qor3"
if [ -f "$sample" ]; then
  exec build/app/qor3 "$sample" "$@"
fi
exec build/app/qor3 "$@"
