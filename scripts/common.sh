# Shared by the scripts of this folder. Sourcing it moves to the top of the source tree.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# install_packages GROUP...: installs what is missing of those groups of packages.txt.
install_packages() {
  local group package missing=() sudo=()
  for group in "$@"; do
    for package in $(sed -n "s/^$group //p" scripts/packages.txt); do
      [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
  done
  ((${#missing[@]})) || return 0
  if ((EUID != 0)) && ! command -v sudo >/dev/null; then
    echo "$0: installing the missing packages (${missing[*]}) needs root, and this system has no sudo;" \
      "run $0 once as root, or see \"Two commands\" in README.md for how to get sudo" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}" >&2
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build [-DNAME=VALUE...] PRESET [TARGET...]
build() {
  local options=()
  while [[ $1 == -D* ]]; do
    options+=("$1")
    shift
  done
  local preset=$1
  shift
  cmake --preset "$preset" "${options[@]}" --log-level=WARNING >/dev/null
  ninja -C "build/$preset" -j "${JOBS:-$(nproc)}" "$@" >&2
}
