# Helpers for driving the real program's windows under Xvfb with xdotool; sourced by the
# end-to-end scripts.

# Runs the calling script ("$0" "$@") again on a display of its own under Xvfb, unless it
# runs there already; there it gets a scratch folder $work that goes when the script ends. The
# folder is made only inside Xvfb: exec runs no exit trap.
run_in_xvfb() {
  if [ -z "${ZM_IN_XVFB:-}" ]; then
    export ZM_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
  fi
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export QT_QPA_PLATFORM=xcb
}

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

# From the title, in one-player mode: registers East with 20 in each stat and confirms, so
# the computer makes West and the arena opens.
register_one_player() {
  local title desk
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
}

# True when SDL's disk driver wrote more than silence into the file (16-bit samples); prints
# what it counted.
audible() {
  od -An -v -td2 "$1" | awk '
    { for (i = 1; i <= NF; i++) { total++; if ($i > 200 || $i < -200) loud++ } }
    END { printf "audio: %d samples, %d above silence\n", total, loud; exit !(loud > 1000) }'
}
