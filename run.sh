#!/usr/bin/env bash
# Sets up, builds and starts the program on its shipped program folder.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
sample="build/app/Maps/Sample Map.qm3"
if [ -f "$sample" ]; then
  exec build/app/qor3 "$sample" "$@"
fi
exec build/app/qor3 "$@"
