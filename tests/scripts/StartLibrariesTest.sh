#!/usr/bin/env bash
# A start binds no library that only a later command needs: the program itself depends on no
# network, print or multimedia library; each of those sits behind a module beside the
# executable, which exports the entry the program loads it by.
#   StartLibrariesTest.sh <program executable>
set -uo pipefail
program="$1"
folder="$(dirname "$program")"
failures=0
dependencies="$(ldd "$program")" || { echo "FAIL: ldd cannot read $program"; exit 1; }
for library in libQt6Network libQt6PrintSupport libQt6Multimedia; do
  if grep -q "$library" <<<"$dependencies"; then
    echo "FAIL: the program depends on $library at start"
    failures=$((failures + 1))
  fi
done
for module in "qor3chat QOR3ChatNetwork" "qor3print QOR3PrinterSupport" "qor3sound QOR3PlaySoundModule"; do
  read -r name entry <<<"$module"
  file="$folder/lib$name.so"
  if [ ! -f "$file" ]; then
    echo "FAIL: no $file beside the program"
    failures=$((failures + 1))
  # Read whole before it is searched: grep -q stops at the first match, and nm, still writing a
  # large module's symbols, would then fail the pipe.
  elif ! grep -qw "$entry" <<<"$(nm -D --defined-only "$file")"; then
    echo "FAIL: $file does not export $entry"
    failures=$((failures + 1))
  fi
done
if ((failures)); then
  echo "$failures problem(s)"
  exit 1
fi
echo "the start binds no network, print or multimedia library; their modules lie beside the program"
