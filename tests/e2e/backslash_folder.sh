#!/usr/bin/env bash
# The real program started from a folder whose name holds backslashes finds its sound cues
# there: the title music reaches SDL's disk driver.
set -euo pipefail
game="$1"
sounds="$2"
. "$(dirname "$0")/desktop.sh"
run_in_xvfb "$0" "$@"

folder="$work/Edo\\Game\\"
mkdir -p "$folder"
cp "$sounds"/*.WAV "$sounds"/*.wav "$folder"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/audio.raw"

start_game "$folder"
window "ゾロモンタ " >/dev/null
# The title music plays; a silent game goes on writing silence, so the wait has a limit.
wait_until 30 audible "$SDL_DISKAUDIOFILE" >/dev/null || true
kill -s TERM "$game_pid"
if ! wait_until 30 ended "$game_pid"; then
  echo "the game did not end on SIGTERM" >&2
  kill -s KILL "$game_pid"
  exit 1
fi
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { echo "the game exited with status $status" >&2; exit 1; }
audible "$SDL_DISKAUDIOFILE" || { echo "silent when started from $folder" >&2; exit 1; }
echo "backslash folder: passed"
