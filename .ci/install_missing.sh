# Sourced by the CI scripts. Sets sudo_cmd to what runs a command as root
# (nothing for root itself) and defines install_missing PACKAGE..., which
# installs with apt-get those of the Debian packages named that are not
# installed; with --no-install-recommends first, without the packages they
# only recommend.

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

install_missing() {
  local flags=() need=() pkg
  # --no-install-recommends first: only what the packages depend on.
  if [ "${1-}" = --no-install-recommends ]; then
    flags+=("$1")
    shift
  fi
  for pkg in "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
  done
  [ "${#need[@]}" -gt 0 ] || return 0
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${flags[@]}" "${need[@]}"
}
