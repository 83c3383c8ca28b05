#!/usr/bin/env bash
# A real-time run of the real program under Xvfb: title → one player → East registered →
# the computer's West → a bout with sound on SDL's disk driver → the commentator's click ends
# the program with status 0.
set -euo pipefail
game="$1"
sounds="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ -z "${ZM_SMOKE_IN_XVFB:-}" ]; then
  export ZM_SMOKE_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/audio.raw"
export QT_QPA_PLATFORM=xcb

# Twips of a control's centre, in pixels of its window.
centre() { echo $((($1 + $3 / 2) / 15)) $((($2 + $4 / 2) / 15)); }

window() {  # waits for a visible window with the exact caption
  local wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}

click() {  # window, x, y
  xdotool mousemove --window "$1" $2 $3 click 1
  sleep 0.2
}

(cd "$sounds" && exec "$game") &
pid=$!

title=$(window "ゾロモンタ ")
click "$title" $(centre 2520 2040 1935 375)   # 一人でたのもう！

desk=$(window "ゾロモンタ～出場受付")
click "$desk" $(centre 1320 840 2535 375)     # NameText
xdotool type --delay 20 "Taro"
for top in 1320 1800 2280 2760 3240; do        # Paratext(1..5): 20 each
  click "$desk" $(centre 1320 $top 975 375)
  xdotool type --delay 20 "20"
done
xdotool key Tab                                # the last box is checked as it loses the focus
sleep 0.5
click "$desk" $(centre 2760 3480 735 495)     # 御意！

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

# The cues really sounded: the disk driver's output (16-bit samples) holds more than silence.
od -An -v -td2 "$SDL_DISKAUDIOFILE" | awk '
  { for (i = 1; i <= NF; i++) { total++; if ($i > 200 || $i < -200) loud++ } }
  END { printf "audio: %d samples, %d above silence\n", total, loud; exit !(loud > 1000) }'
echo "smoke: passed"
