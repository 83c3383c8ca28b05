#!/usr/bin/env bash
# Builds the game and starts it from the folder that holds its sound cues, so that they play.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/build.sh"
cd "$top/assets/sounds"
exec "$top/build/screens/zoromonta"
