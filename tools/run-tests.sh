#!/usr/bin/env bash
# Builds the game and runs every test through CTest.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/build.sh"
cd "$top/build"
ctest --output-on-failure -j "$(nproc)"
