# Sourced by the hardening scripts, after they have set $here to their own
# folder: their two options and the repository root.
#
#   hardening_options COUNT-NAME DEFAULT-COUNT DEFAULT-SEED "$@"
#       parses -n COUNT (a positive whole number, DEFAULT-COUNT when not
#       given) and -s SEED (a whole number; "clock" for a default that
#       changes from run to run) into $count and $seed, and sets $root

root=$(cd "$here/../.." && pwd)

hardening_options() {
  count_name=$1
  count=$2
  seed=$3
  shift 3
  [ "$seed" = clock ] && seed=$(( $(date +%s) % 100000 ))
  OPTIND=1
  while getopts n:s:h opt "$@"; do
    case $opt in
      n) count=$OPTARG ;;
      s) seed=$OPTARG ;;
      *) hardening_usage ;;
    esac
  done
  case $count in ''|*[!0-9]*|0) hardening_usage ;; esac
  case $seed in ''|*[!0-9]*) hardening_usage ;; esac
}

hardening_usage() {
  echo "usage: $0 [-n $count_name] [-s SEED]" >&2
  exit 2
}
