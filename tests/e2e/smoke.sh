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

start_game

register_one_player
arena=$(window "ゾロモンタ")

# The curtains open together, step by step; the last step uncovers the left edge of the window,
# where the east panel's blue then shows: the commentator is no longer behind them.
curtains_open() { [ "$(pixel "$arena" 10 100)" = "#0000C0" ]; }
# The bout's music runs unbroken for a second once the first turn begins; the start's cue and
# the knocks of the curtains are short.
bout_music_playing() { (($(longest_sound_since "$SDL_DISKAUDIOFILE" "$opened_at") >= 10)); }

wait_until 60 curtains_open || { echo "the curtains did not open" >&2; kill "$game_pid"; exit 1; }
opened_at=$(audio_bytes "$SDL_DISKAUDIOFILE")
wait_until 60 bout_music_playing || { echo "no bout music" >&2; kill "$game_pid"; exit 1; }
if ended "$game_pid"; then
  echo "the game ended before the commentator was clicked" >&2
  exit 1
fi
click "$arena" $(centre 8760 5760 735 600)    # the commentator ends the program

if ! wait_until 30 ended "$game_pid"; then
  echo "the game did not end after the commentator's click" >&2
  kill "$game_pid"
  exit 1
fi
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { echo "the game exited with status $status" >&2; exit 1; }

# The cues really sounded.
audible "$SDL_DISKAUDIOFILE"
echo "smoke: passed"
