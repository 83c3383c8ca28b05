#!/usr/bin/env bash
# Builds the game and runs every test through CTest twice: the ordinary build in build/, then
# the sanitizer build in build-asan/, where a memory fault, undefined behaviour or a leak in the
# game's own code fails its test. Prints how long each took; fails if either failed.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
failed=()

run() {  # name, build folder, build.sh arguments...
  local name="$1" dir="$2" start=$SECONDS
  shift 2
  echo "== $name build"
  if "$top/tools/build.sh" "$@" && (cd "$dir" && ctest --output-on-failure -j "$(nproc)"); then
    echo "== $name build: every test passed in $((SECONDS - start)) s"
  else
    echo "== $name build: FAILED after $((SECONDS - start)) s"
    failed+=("$name")
  fi
}

run ordinary "$top/build"
run sanitizer "$top/build-asan" --sanitize

if ((${#failed[@]})); then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
