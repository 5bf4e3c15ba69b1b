# The edition run.sh starts: 1 (everything: map creation, game creation, play and chat) unless
# "--edition N" (or "--edition=N") names another, 1 to 4. Sourced by run.sh; the build's own
# configured edition is left as it is, the choice reaches the program through QOR3_EDITION.
# choose_edition ARGS...: sets QOR3_RUN_EDITION and the array QOR3_RUN_ARGS (the arguments
# left for the program); returns 1 with a message on stderr for a bad edition.
choose_edition() {
  QOR3_RUN_EDITION=1
  QOR3_RUN_ARGS=()
  while (($#)); do
    case "$1" in
      --edition)
        if (($# < 2)); then
          echo "run.sh: --edition needs a number from 1 to 4" >&2
          return 1
        fi
        QOR3_RUN_EDITION="$2"
        shift 2
        ;;
      --edition=*)
        QOR3_RUN_EDITION="${1#--edition=}"
        shift
        ;;
      --)
        shift
        QOR3_RUN_ARGS+=("$@")
        break
        ;;
      *)
        QOR3_RUN_ARGS+=("$1")
        shift
        ;;
    esac
  done
  case "$QOR3_RUN_EDITION" in
    1 | 2 | 3 | 4) return 0 ;;
  esac
  echo "run.sh: edition \"$QOR3_RUN_EDITION\" is not one of 1 (QOR 3), 2 (Vantrel), 3 (Tessaron), 4 (QOR 3 Pro)" >&2
  return 1
}
