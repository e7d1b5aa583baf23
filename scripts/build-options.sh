# The options every packing script takes, read once: sourced by
# build-windows.sh and build-web.sh with the script's name, the group of
# install-deps.sh it needs and its own arguments. Sets `root` (the source
# tree, also the current folder) and `out`.
#   --no-install    uses what is there instead of installing the group first
#   --out DIR       builds and packs under DIR (default: the source tree)
# shellcheck shell=bash
pilora_script=$1
pilora_group=$2
shift 2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

install=yes
out=$root
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-install) install=no ;;
    --out) out=$(mkdir -p "$2" && cd "$2" && pwd); shift ;;
    *) echo "$pilora_script: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

if [[ $install == yes ]]; then
  bash scripts/install-deps.sh "$pilora_group"
fi
