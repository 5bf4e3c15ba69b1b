#!/usr/bin/env bash
# The README names what a reader finds: a row of its layout table for every folder of the source
# tree, and every help page of the program folder.
#   ReadmeLayoutTest.sh <source folder>
set -uo pipefail
source_dir="$1"
readme="$source_dir/README.md"
failures=0
while IFS= read -r -d '' folder; do
  name="$(basename "$folder")"
  case "$name" in
    .git | build* | out | .cache) continue ;;
  esac
  if ! grep -qF "| \`$name/\` |" "$readme"; then
    echo "FAIL: the README's layout table has no row for $name/"
    failures=$((failures + 1))
  fi
done < <(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -print0)
while IFS= read -r -d '' page; do
  name="$(basename "$page")"
  if ! grep -qF "\"$name\"" "$readme"; then
    echo "FAIL: the README does not name the help page \"$name\""
    failures=$((failures + 1))
  fi
done < <(find "$source_dir/data/Help Files" -maxdepth 1 -type f -print0)
if ((failures)); then
  echo "$failures name(s) missing"
  exit 1
fi
echo "README names every folder and help page"
