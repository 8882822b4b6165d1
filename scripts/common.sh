# Shared by the scripts of this folder. Sourcing it moves to the top of the source tree.
set -euo pipefail
# The script and its arguments, to start it again as the tree's owner (see continue_as_owner).
started_script=$(realpath "$0")
started_arguments=("$@")
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# install_packages GROUP...: installs what is missing of those groups of packages.txt. Run by root in a tree that
# another user owns, the script then goes on as that user (continue_as_owner).
install_packages() {
  local group package missing=() sudo=()
  for group in "$@"; do
    for package in $(sed -n "s/^$group //p" scripts/packages.txt); do
      [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
  done
  ((${#missing[@]})) || {
    continue_as_owner
    return 0
  }
  if ((EUID != 0)) && ! command -v sudo >/dev/null; then
    echo "$0: installing the missing packages (${missing[*]}) needs root, and this system has no sudo;" \
      "run $0 once as root, or see \"Two commands\" in README.md for how to get sudo" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}" >&2
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  continue_as_owner
}

# Starts the script again as the owner of the tree when root runs it in a tree that another user owns, so that
# what it builds, and the caches it fills in that user's home, stay that user's. A tree whose owner has no
# account is left to root.
continue_as_owner() {
  local uid account name gid home path runtime
  uid=$(stat -c %u .)
  ((EUID == 0 && uid != 0)) || return 0
  account=$(getent passwd "$uid") || return 0
  IFS=: read -r name _ _ gid _ home _ <<<"$account"
  # Root's own folders in the search path are closed to the owner, and a program looked up there would seem
  # forbidden rather than missing.
  path=$(tr : '\n' <<<"$PATH" | { grep -v "^${HOME:-/root}/" || true; } | paste -sd :)
  path=${path:-/usr/sbin:/usr/bin:/sbin:/bin}
  # The owner's runtime folder where they are logged in; root's is not theirs.
  runtime=(-u XDG_RUNTIME_DIR)
  [[ $(stat -c %u "/run/user/$uid" 2>/dev/null) != "$uid" ]] || runtime=("XDG_RUNTIME_DIR=/run/user/$uid")
  echo "$0 goes on as $name, who owns this tree." >&2
  exec setpriv --reuid="$uid" --regid="$gid" --init-groups -- \
    env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME "${runtime[@]}" \
    HOME="$home" USER="$name" LOGNAME="$name" PATH="$path" "$started_script" "${started_arguments[@]}"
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
