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
if [ "$QOR3_EDITION" = 3 ]; then
  # The geomorphic map editor runs only from a "MARN Shared/Tessaron/" folder holding the
  # builder's set and tiles and the system files: laid out from the program folder, one level
  # further down, since a "MARN Shared" folder beside build/app would become the shared data
  # folder of the other editions.
  tessaron="build/edition3/MARN Shared/Tessaron"
  mkdir -p "$tessaron"
  cp -r data/Tessaron/. data/system "$tessaron/"
  cp build/app/qor3 "$tessaron/qor3"
  echo "Starting $tessaron/qor3 in edition 3"
  exec "$tessaron/qor3" "$@"
fi
sample="build/app/Maps/Sample Map.qm3"
echo "Starting build/app/qor3 in edition $QOR3_EDITION"
if (($# == 0)) && [ -f "$sample" ]; then
  exec build/app/qor3 "$sample"
fi
exec build/app/qor3 "$@"
