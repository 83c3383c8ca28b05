#!/usr/bin/env bash
# A real-time run of the real program under Xvfb: title → one player → East registered →
# the computer's West → a bout with sound on SDL's disk driver → the commentator's click ends
# the program with status 0.
set -euo pipefail
game="$1"
sounds="$2"
. "$(dirname "$0")/desktop.sh"
run_in_xvfb "$0" "$@"

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/audio.raw"

(cd "$sounds" && exec "$game") &
pid=$!

register_one_player
arena=$(window "ゾロモンタ")
sleep 9                                        # curtains, the start, the first action
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the game ended before the commentator was clicked" >&2
  exit 1
fi
click "$arena" $(centre 8760 5760 735 600)    # the commentator ends the program

for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the game did not end after the commentator's click" >&2
  kill "$pid"
  exit 1
fi
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the game exited with status $status" >&2; exit 1; }

# The cues really sounded.
audible "$SDL_DISKAUDIOFILE"
echo "smoke: passed"
