# Sourced by the build and test scripts: `phase NAME COMMAND...` runs COMMAND and prints how long
# it took, so a CI log shows where its time goes.
phase() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name took $((SECONDS - start)) s"
}
