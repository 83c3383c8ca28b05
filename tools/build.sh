#!/usr/bin/env bash
# Installs what is missing, configures and builds the game into build/; with --sanitize, the
# sanitizer build (AddressSanitizer with leak detection, UndefinedBehaviorSanitizer) into
# build-asan/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="$top/build"
sanitize=OFF
case "${1:-}" in
  "") ;;
  --sanitize) dir="$top/build-asan"; sanitize=ON ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
"$top/tools/deps.sh"
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZM_SANITIZE=$sanitize
cmake --build "$dir"
