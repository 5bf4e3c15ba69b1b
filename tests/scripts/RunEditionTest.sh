#!/usr/bin/env bash
# run.sh's edition choice, without a build: run.sh is run from a scratch copy of the tree whose
# set-up step does nothing and whose program only reports the edition it was started in and
# the arguments it got.
#   RunEditionTest.sh <source folder>
set -uo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts" "$scratch/build/app/Maps" "$scratch/data/Tessaron/Tiles" "$scratch/data/system"
touch "$scratch/data/Tessaron/Tiles/tile.qm3" "$scratch/data/system/xpal.bmp"
cp "$source_dir/run.sh" "$scratch/"
cp "$source_dir/scripts/edition-args.sh" "$scratch/scripts/"
printf '#!/usr/bin/env bash\n' >"$scratch/scripts/setup.sh"
cat >"$scratch/build/app/qor3" <<'PROGRAM'
#!/usr/bin/env bash
echo "edition=${QOR3_EDITION:-unset}"
case "$0" in */MARN\ Shared/Tessaron/qor3) echo "from=MARN Shared/Tessaron" ;; esac
for a in "$@"; do echo "arg=$a"; done
PROGRAM
chmod +x "$scratch/run.sh" "$scratch/build/app/qor3"
touch "$scratch/build/app/Maps/Sample Map.qm3"
sample="arg=build/app/Maps/Sample Map.qm3"

failures=0
# expect <exit code> <expected output lines joined by |> -- run.sh arguments...
expect() {
  local code="$1" want="$2"
  shift 3
  local status got
  (cd "$scratch" && env -u QOR3_EDITION ./run.sh "$@" >"$scratch/out" 2>"$scratch/err")
  status=$?
  got="$(grep -v '^Starting ' "$scratch/out" | paste -sd '|')"
  if [ "$status" != "$code" ] || [ "$got" != "$want" ]; then
    echo "FAIL: run.sh $*: exit $status (want $code), output \"$got\" (want \"$want\")"
    cat "$scratch/err"
    failures=$((failures + 1))
  fi
}

expect 0 "edition=1|$sample" --
expect 0 "edition=2|$sample" -- --edition 2
# Edition 3 runs from a "MARN Shared/Tessaron/" folder laid out with the builder's files.
expect 0 "edition=3|from=MARN Shared/Tessaron" -- --edition=3
for laid in "Tiles/tile.qm3" "system/xpal.bmp" "qor3"; do
  if [ ! -e "$scratch/build/edition3/MARN Shared/Tessaron/$laid" ]; then
    echo "FAIL: run.sh --edition 3 did not lay out MARN Shared/Tessaron/$laid"
    failures=$((failures + 1))
  fi
done
# Beside build/app a "MARN Shared" folder would be the other editions' shared data folder.
if [ -e "$scratch/build/MARN Shared" ]; then
  echo "FAIL: run.sh --edition 3 made build/MARN Shared, which the other editions would use"
  failures=$((failures + 1))
fi
expect 0 "edition=4|arg=Games/My Game.gme" -- --edition 4 "Games/My Game.gme"
expect 0 "edition=1|arg=other.qm3" -- other.qm3
expect 2 "" -- --edition 5
expect 2 "" -- --edition 0
expect 2 "" -- --edition two
expect 2 "" -- --edition
# An edition set in the environment does not change what run.sh starts without --edition.
out="$(cd "$scratch" && QOR3_EDITION=2 ./run.sh | grep '^edition=')"
if [ "$out" != "edition=1" ]; then
  echo "FAIL: with QOR3_EDITION=2 in the environment run.sh started \"$out\""
  failures=$((failures + 1))
fi
# A bad edition is refused before anything is set up or built.
printf '#!/usr/bin/env bash\ntouch "%s/setup-ran"\n' "$scratch" >"$scratch/scripts/setup.sh"
(cd "$scratch" && ./run.sh --edition 9 >/dev/null 2>&1)
if [ -e "$scratch/setup-ran" ]; then
  echo "FAIL: run.sh --edition 9 ran the set-up"
  failures=$((failures + 1))
fi

if ((failures)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "run.sh edition choice: all cases pass"
