#!/usr/bin/env bash
# Re-renders the reference pictures of every window (tests/screens/looks/*.png) from the
# current build, offscreen, then shows what changed; look at each changed picture before
# committing it.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
cmake --build "$build" --target window_look_tests
ZM_RENDER_LOOKS=1 QT_QPA_PLATFORM=offscreen "$build/tests/screens/window_look_tests"
git -C "$top" status --short -- tests/screens/looks
