#!/usr/bin/env bash
# The makers of the shipped assets, each run as the README runs it but into a scratch folder:
# the pictures, the background and the cues they make must be the committed ones, byte for byte.
set -u
top="$1"
make_background="$2"
make_cues="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cd "$top"
mkdir -p "$work/pictures"

# Run by its own path, so that a lost run bit or a first line that finds no interpreter fails
# here as it would for a developer. Compiled drawings stay out of the source tree.
PYTHONDONTWRITEBYTECODE=1 tools/makers/make_pictures.py --into "$work/pictures" \
  || fail "tools/makers/make_pictures.py exited $?"
"$make_background" "$work/pictures/background.png" > "$work/background.out" \
  || { fail "make_background exited $?"; cat "$work/background.out"; }
"$make_cues" "$work/sounds" > "$work/cues.out" \
  || { fail "make_cues exited $?"; cat "$work/cues.out"; }

# Both ways: a file made differently or not at all, and a shipped file that no maker makes
# (every file in assets/pictures is embedded in the game).
same() {
  local shipped="$1" made="$2"
  diff -r -x README.md "$shipped" "$made" > "$work/diff" \
    || { fail "the makers do not make $shipped as committed"; head -40 "$work/diff"; }
}
same assets/pictures "$work/pictures"
same assets/sounds "$work/sounds"

if ((failures)); then
  echo "$failures failed"
  exit 1
fi
echo "makers: passed"
