#!/usr/bin/env bash
# Sets up and builds the program alone (the tests and benchmarks are built by test.sh), then
# starts it on its shipped program folder with the sample map, in edition 1 (everything) or
# the edition "--edition N" names:
#   ./run.sh [--edition N] [file]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/edition-args.sh
choose_edition "$@" || exit 2
bash scripts/setup.sh qor3
export QOR3_EDITION="$QOR3_RUN_EDITION"
set -- "${QOR3_RUN_ARGS[@]}"
sample="build/app/Maps/Sample Map.qm3"
echo "Starting build/app/qor3 in edition $QOR3_EDITION"
if (($# == 0)) && [ -f "$sample" ]; then
  exec build/app/qor3 "$sample"
fi
exec build/app/qor3 "$@"
