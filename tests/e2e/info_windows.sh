#!/usr/bin/env bash
# On a desktop with a window manager (openbox), as a player's has one, the story and about
# windows take the keyboard as they open, with the focus on their button: Space closes them,
# and the title window behind them gets no key (its focused button would open the entry desk).
# Minimised, each comes back with the keyboard when the title opens it again. Each case plays a
# game of its own, opening the window with a click, and "失敬！" then ends the game.
set -euo pipefail
game="$1"
sounds="$2"
. "$(dirname "$0")/desktop.sh"
run_in_xvfb "$0" "$@"
start_window_manager
export SDL_AUDIODRIVER=dummy

title_caption="ゾロモンタ "
desk_caption="ゾロモンタ～出場受付"
failed=0

has_keyboard() { [ "$(active_caption)" = "$1" ]; }
# Space reached a window: the one that had to take it closed, or the title opened the desk.
space_answered() { ! visible_window "$1" >/dev/null || visible_window "$desk_caption" >/dev/null; }

hidden() { ! visible_window "$1" >/dev/null; }

# Prints one line for the case, ok or FAIL with what was amiss. With "minimised", the player
# then minimises the open window (the window manager offers that) and clicks in the title window
# again: the one window comes back to the front, the keyboard with it, as it has no place in the
# taskbar to come back from.
try_window() {  # what, its caption, where to click in the title window (x, y), [minimised]
  local what="$1" caption="$2" x="$3" y="$4" minimised="${5:-}" title info pid status=0
  local problems=()
  (cd "$sounds" && exec "$game") &
  pid=$!
  if title=$(window "$title_caption"); then
    click "$title" "$x" "$y"
    if ! info=$(window "$caption"); then
      problems+=("the click opened no $what window")
    elif ! wait_until 30 has_keyboard "$caption"; then
      problems+=("the $what window opened without the keyboard: \"$(active_caption)\" has it")
    elif [ -n "$minimised" ]; then
      xdotool windowminimize "$info"
      if ! wait_until 30 hidden "$caption"; then
        problems+=("the $what window could not be minimised")
      else
        click "$title" "$x" "$y"
        if ! window "$caption" >/dev/null; then
          problems+=("the click left the minimised $what window hidden")
        elif ! wait_until 30 has_keyboard "$caption"; then
          problems+=("the $what window came back without the keyboard: \"$(active_caption)\" has it")
        fi
      fi
    fi
    # The player closes it from the keyboard.
    xdotool key space
    wait_until 30 space_answered "$caption" || true
    if visible_window "$caption" >/dev/null; then
      problems+=("Space left the $what window open")
    fi
    if visible_window "$desk_caption" >/dev/null; then
      problems+=("Space opened the entry desk behind the $what window")
    elif visible_window "$title_caption" >/dev/null; then
      click "$title" $(centre 2520 2760 1935 375)  # 失敬！
    fi
  else
    problems+=("the title window never showed")
  fi
  if ((${#problems[@]})); then
    kill -s TERM "$pid" 2>/dev/null || true
  elif ! wait_until 30 ended "$pid"; then
    problems+=("the game did not end on 失敬！")
    kill -s KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" || status=$?
  ((status == 0)) || problems+=("the game exited with status $status")
  what+="${minimised:+, minimised}"
  if ((${#problems[@]})); then
    echo "FAIL $what: ${problems[0]}"
    printf '     %s\n' "${problems[@]:1}" | grep -v '^ *$' || true
    failed=1
  else
    echo "ok   $what"
  fi
}

# The about window opens on a click on the title window's own background, the story window on
# one on the big title label.
try_window about "ゾロモンタ" 20 220
try_window story "ゾロモンタ～あらすじ" $(centre 240 480 1815 1695)
try_window about "ゾロモンタ" 20 220 minimised
try_window story "ゾロモンタ～あらすじ" $(centre 240 480 1815 1695) minimised

((failed == 0)) || exit 1
echo "info windows: passed"
