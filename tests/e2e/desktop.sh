# Helpers for driving the real program's windows under Xvfb with xdotool, and for reading the
# sound that SDL's disk driver wrote; sourced by the end-to-end scripts.

# Runs the calling script ("$0" "$@") again on a display of its own under Xvfb, unless it
# runs there already; there it gets a scratch folder $work that goes when the script ends. The
# folder is made only inside Xvfb: exec runs no exit trap. Without -noreset the server resets
# whenever its last client leaves (xdotool between two searches, say), and a game connecting
# just then dies with "could not connect to display".
run_in_xvfb() {
  # The deadline is set once, where the script first starts, whether or not it starts under
  # Xvfb already.
  if [ -z "${ZM_SCRIPT_DEADLINE:-}" ]; then
    stamp ZM_SCRIPT_DEADLINE
    ZM_SCRIPT_DEADLINE=$((ZM_SCRIPT_DEADLINE + ${ZM_SCRIPT_SECONDS:-3600} * 1000000))
    export ZM_SCRIPT_DEADLINE
  fi
  if [ -z "${ZM_IN_XVFB:-}" ]; then
    export ZM_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"
  fi
  work="$(mktemp -d)"
  trap clean_up EXIT
  export QT_QPA_PLATFORM=xcb
}

# What the script started goes when it ends, however it ends: the game it plays, the window
# manager and the scratch folder. Every script starts its game so that $game_pid holds it until
# the script has seen it end.
clean_up() {
  [ -z "${game_pid:-}" ] || kill -s KILL "$game_pid" 2>/dev/null || true
  [ -z "${window_manager:-}" ] || kill "$window_manager" 2>/dev/null || true
  rm -rf "$work"
}

# Starts the game ($game) in the background from the folder of its sounds ($sounds), or from the
# folder given; its process goes into $game_pid, which the script empties once it has waited for
# the game's end. While it is set, `window` gives up as soon as that game is gone.
start_game() {  # [folder]
  (cd "${1:-$sounds}" && exec "$game") &
  game_pid=$!
}

# A player's desktop has a window manager, which decides which window has the keyboard: starts
# openbox on the script's display, on its own defaults whatever the user's settings, and waits
# until it manages windows. Its settings and its cache stay in the scratch folder, out of the
# user's home. It goes when the script ends.
start_window_manager() {
  XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox --sm-disable \
    >"$work/openbox.log" 2>&1 &
  window_manager=$!
  if ! wait_until 30 window_manager_runs; then
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    return 1
  fi
}

# A window manager names the desktop it shows; with none, xdotool finds nobody to ask.
window_manager_runs() { xdotool get_desktop >/dev/null 2>&1; }

# The caption of the window that has the keyboard.
active_caption() { xdotool getactivewindow getwindowname 2>/dev/null; }

# Microseconds on the wall clock, into the named variable (no subshell: the machine may be busy).
stamp() { printf -v "$1" '%s' "${EPOCHREALTIME/[.,]/}"; }

# Every guard of a script ends by its deadline: ZM_SCRIPT_SECONDS after it started, which its
# registration sets a little inside the time CTest gives it. So should the game hang, the
# script still says what it was waiting for, rather than being cut off by CTest.
time_is_up() {
  local now
  stamp now
  ((now >= ZM_SCRIPT_DEADLINE))
}

# Polls until the command succeeds. The limit, in seconds, only guards against a hang: the
# sanitizer build of the game is slow, and the machine may be busy.
wait_until() {  # limit, command...
  local limit="$1" now deadline
  shift
  stamp now
  deadline=$((now + limit * 1000000))
  ((deadline <= ZM_SCRIPT_DEADLINE)) || deadline=$ZM_SCRIPT_DEADLINE
  until "$@"; do
    stamp now
    if ((now >= deadline)); then
      ((now < ZM_SCRIPT_DEADLINE)) || echo "(the script's time is up)" >&2
      return 1
    fi
    sleep 0.05
  done
}

# Twips of a control's centre, in pixels of its window.
centre() { echo $((($1 + $3 / 2) / 15)) $((($2 + $4 / 2) / 15)); }

visible_window() {  # caption: prints the window when one with exactly that caption is shown
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .
}

# True when the game started with start_game has ended; never without one.
game_gone() { [ -n "${game_pid:-}" ] && ended "$game_pid"; }

# Prints a visible window with the exact caption other than the windows named: the about
# window, the arena and the question boxes share one caption.
another_window() {  # caption, windows to pass over...
  local caption="$1" w
  shift
  for w in $(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null); do
    [[ " $* " == *" $w "* ]] || { echo "$w"; return 0; }
  done
  return 1
}

shown_or_gone() { another_window "$@" || game_gone; }

window() {  # caption, windows to pass over...: waits for a visible window and prints it
  window_within 60 "$@"
}

window_within() {  # limit in seconds, caption, windows to pass over...
  local limit="$1" found
  shift
  found=$(wait_until "$limit" shown_or_gone "$@") || true
  [ -z "$found" ] || { echo "$found"; return 0; }
  if game_gone; then
    echo "no window \"$1\": the game has ended" >&2
  else
    echo "no window \"$1\"" >&2
  fi
  return 1
}

# True while the process shows a window (a shown window carries its process id).
shows_a_window() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }

windows_gone() { ! shows_a_window "$1"; }

# True once the process has ended (the shell has reaped it).
ended() { ! kill -0 "$1" 2>/dev/null; }

# The colour of a pixel of a window, as #RRGGBB.
pixel() {  # window, x, y
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' |
    head -n 1
}

# X delivers the clicks and keys to the game in the order they were sent, so no pause is
# needed between them.
click() {  # window, x, y
  xdotool mousemove --window "$1" $2 $3 click 1
}

# From the title, in one-player mode: registers East with 20 in each stat and confirms, so
# the computer makes West and the arena opens.
register_one_player() {
  local title desk
  title=$(window "ゾロモンタ ") || return 1
  click "$title" $(centre 2520 2040 1935 375)   # 一人でたのもう！
  desk=$(window "ゾロモンタ～出場受付") || return 1
  register_entry "$desk" 20 20 20 20 20
}

# On the entry desk: names the side it asks for, gives it the five stats (HP, attack, defense,
# speed, luck; they must spend the 100 points) and confirms.
register_entry() {  # desk, five stats
  local desk="$1" top
  shift
  click "$desk" $(centre 1320 840 2535 375)     # NameText
  xdotool type --delay 20 "Taro"
  for top in 1320 1800 2280 2760 3240; do        # Paratext(1..5)
    click "$desk" $(centre 1320 $top 975 375)
    xdotool type --delay 20 "$1"
    shift
  done
  xdotool key Tab                                # the last box is checked as it loses the focus
  click "$desk" $(centre 2760 3480 735 495)     # 御意！
}

# The windows the window manager manages, bottom to top, as xdotool numbers them.
stacking_order() {
  local w
  for w in $(xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-fA-F]*'); do
    echo $((w))
  done
}

# True when the window manager stacks the first window above the second.
stacked_above() {  # window, window
  local order upper lower
  order=$(stacking_order)
  upper=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
  lower=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
  [ -n "$upper" ] && [ -n "$lower" ] && ((upper > lower))
}

# True when the window has the keyboard.
has_focus() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Ends the case's game ($game_pid), which should be ending by itself unless a problem was found
# (the case keeps them in its array `problems`, which takes what goes wrong here too): a game that
# is still there is asked to end, and one that does not, stuck outside its event loop, is killed.
# Either way the case goes on within its guards.
end_game() {  # what it means that the game does not end
  local status=0
  if ((${#problems[@]})); then
    kill -s TERM "$game_pid" 2>/dev/null || true
    if ! wait_until 15 ended "$game_pid"; then
      problems+=("the game did not end on SIGTERM; killed")
      kill -s KILL "$game_pid" 2>/dev/null || true
    fi
  elif ! wait_until 30 ended "$game_pid"; then
    problems+=("$1")
    kill -s KILL "$game_pid" 2>/dev/null || true
  fi
  wait "$game_pid" || status=$?
  game_pid=
  ((status == 0)) || problems+=("the game exited with status $status")
}

# Prints one line for the case, ok or FAIL with what was amiss; a failure sets $failed to 1.
report() {  # the case
  if ((${#problems[@]})); then
    echo "FAIL $1: ${problems[0]}"
    printf '     %s\n' "${problems[@]:1}" | grep -v '^ *$' || true
    failed=1
  else
    echo "ok   $1"
  fi
}

# Bytes SDL's disk driver has written so far, to the last whole stereo frame.
audio_bytes() {  # file
  local size
  size=$(stat -c %s "$1" 2>/dev/null || echo 0)
  echo $((size / 4 * 4))
}

# The 16-bit samples above silence that the file holds from a byte offset on.
loud_since() {  # file, byte offset
  tail -c +$(($2 + 1)) "$1" 2>/dev/null | od -An -v -td2 |
    awk '{ for (i = 1; i <= NF; i++) if ($i > 200 || $i < -200) loud++ } END { print loud + 0 }'
}

# The longest unbroken sound from a byte offset on, in tenths of a second: a tenth counts when
# more than half its samples are above silence. Music is unbroken; a short cue is not.
longest_sound_since() {  # file, byte offset
  tail -c +$(($2 + 1)) "$1" 2>/dev/null | od -An -v -td2 |
    awk -v tenth=4410 '
      { for (i = 1; i <= NF; i++) {
          if ($i > 200 || $i < -200) loud++
          if (++n == tenth) { run = loud * 2 > tenth ? run + 1 : 0; if (run > best) best = run; n = loud = 0 }
      } }
      END { print best + 0 }'
}

# True when SDL's disk driver wrote more than silence into the file (16-bit samples); prints
# what it counted.
audible() {  # file
  local loud
  loud=$(loud_since "$1" 0)
  echo "audio: $(($(audio_bytes "$1") / 2)) samples, $loud above silence"
  ((loud > 1000))
}

# True once the file holds more than `count` samples above silence from the offset on.
sounded_since() {  # file, byte offset, count
  (($(loud_since "$1" "$2") > $3))
}
