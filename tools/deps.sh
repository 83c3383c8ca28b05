#!/usr/bin/env bash
# The Debian packages the game needs to build, run and test; installs only the missing ones.
# Another package manager run (a fresh machine often updates itself at first boot) holds the
# package locks for a while: this waits for them up to DEPS_LOCK_WAIT seconds (600 unless
# set), then stops with a message saying so.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools
  libsdl2-mixer-dev timgm6mb-soundfont
  fonts-ipafont-gothic fonts-ipafont-mincho
  libgtest-dev
  xvfb xauth imagemagick xdotool openbox
  python3                    # runs tools/makers/make_pictures.py
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
lock_wait="${DEPS_LOCK_WAIT:-600}"
deadline=$((SECONDS + lock_wait))
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT

# apt's messages in English, so that a held lock can be told from any other failure.
apt_get() { $sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
held() { grep -q -E 'Could not get lock|Unable to acquire the dpkg frontend lock' "$errors"; }
give_up() {
  echo "deps.sh: another package manager run still holds its lock after ${lock_wait} s:" >&2
  grep -m 1 -E 'Could not get lock|Unable to acquire' "$errors" >&2 || true
  echo "deps.sh: let it finish (or stop it), then run this again." >&2
  exit 1
}

# apt-get update gives up at once on a held lock, so it is tried again until the deadline.
told=""
until apt_get update -qq 2> "$errors"; do
  held || { cat "$errors" >&2; exit 1; }
  ((SECONDS < deadline)) || give_up
  [ -n "$told" ] || echo "deps.sh: waiting for another package manager run to finish..." >&2
  told=1
  sleep 1
done
cat "$errors" >&2
# apt-get install waits for the dpkg lock itself, for the time that is left.
left=$((deadline - SECONDS))
status=0
apt_get install -y -qq -o DPkg::Lock::Timeout=$((left > 0 ? left : 1)) "${missing[@]}" \
  2> "$errors" || status=$?
if ((status)) && held; then give_up; fi
cat "$errors" >&2
exit "$status"
