#!/usr/bin/env bash
# On a desktop with a window manager (openbox), as a player's has one, the story and about
# windows take the keyboard as they open, with the focus on their button: Space closes them,
# and the title window behind them gets no key (its focused button would open the entry desk).
# Minimised, each comes back with the keyboard when the title opens it again. Left open, each
# stays over the entry desk and then over the arena, which still take the keyboard as they
# open, and leaves the bout's questions in front of it, to be answered. Each case plays a game
# of its own, opening the window with a click.
set -euo pipefail
game="$1"
sounds="$2"
. "$(dirname "$0")/desktop.sh"
run_in_xvfb "$0" "$@"
start_window_manager
export SDL_AUDIODRIVER=dummy

title_caption="ゾロモンタ "
desk_caption="ゾロモンタ～出場受付"
arena_caption="ゾロモンタ"
question_caption="ゾロモンタ"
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
  local what="$1" caption="$2" x="$3" y="$4" minimised="${5:-}" title info
  local problems=()
  start_game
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
  end_game "the game did not end on 失敬！"
  report "$what${minimised:+, minimised}"
}

# The window left open while the game goes on: the player moves it aside, to the screen's
# top-left corner, to reach the title's buttons behind it (the story window covers the whole
# title), and starts a two-player game. The window must stay over the entry desk and then over
# the arena, while each of them takes the keyboard as it opens. Both sides get one point of HP
# and a luck that never whiffs, so the first blow that is not dodged (five in six are not)
# ends the bout, mostly in its first action. The question that follows must stay in front of
# the window, and keep the keyboard, even after a click on the window; the player declines it
# and the next one, which ends the game.
try_over_game() {  # what, its caption, where to click in the title window (x, y)
  local what="$1" caption="$2" x="$3" y="$4" title info
  local problems=()
  start_game
  if ! title=$(window "$title_caption"); then
    problems+=("the title window never showed")
  else
    click "$title" "$x" "$y"
    if ! info=$(window "$caption"); then
      problems+=("the click opened no $what window")
    else
      xdotool windowmove "$info" 0 0
      click "$title" $(centre 2520 2400 1935 375)  # 二人でたのもう！
      over_the_game "$what" "$info" || true
    fi
  fi
  end_game "the game did not end when both questions were declined"
  report "$what, over the game"
}

# The steps of try_over_game once the mode is chosen; the first that goes wrong ends them.
over_the_game() {  # what, the window
  local what="$1" info="$2" desk arena which question
  if ! desk=$(window "$desk_caption"); then
    problems+=("the mode button opened no entry desk")
    return 1
  fi
  if ! wait_until 30 stacked_above "$info" "$desk"; then
    problems+=("the $what window is below the entry desk: $(stacking_order | xargs)")
    return 1
  fi
  if ! wait_until 30 has_keyboard "$desk_caption"; then
    problems+=("the entry desk opened without the keyboard: \"$(active_caption)\" has it")
    return 1
  fi
  register_entry "$desk" 1 64 1 0 34  # East
  register_entry "$desk" 1 64 1 0 34  # West
  if ! arena=$(window "$arena_caption" "$info"); then
    problems+=("御意！ opened no arena")
    return 1
  fi
  if ! wait_until 30 stacked_above "$info" "$arena"; then
    problems+=("the $what window is below the arena: $(stacking_order | xargs)")
    return 1
  fi
  if ! wait_until 30 has_focus "$arena"; then
    problems+=("the arena opened without the keyboard: \"$(active_caption)\" has it")
    return 1
  fi
  for which in rematch redo; do
    if ! question=$(window_within 120 "$question_caption" "$info" "$arena"); then
      problems+=("no $which question came")
      return 1
    fi
    if ! wait_until 30 stacked_above "$question" "$info"; then
      problems+=("the $what window hides the $which question: $(stacking_order | xargs)")
      return 1
    fi
    click "$info" 5 5  # on the window's background
    if ! wait_until 30 question_on_top "$question" "$info"; then
      problems+=("after a click on the $what window, the $which question is behind it or" \
        "without the keyboard: $(stacking_order | xargs); $(xdotool getactivewindow) has it")
      return 1
    fi
    xdotool key n  # いいえ(N)
    if ! wait_until 30 answered "$question"; then
      problems+=("N did not answer the $which question")
      return 1
    fi
  done
}

question_on_top() { stacked_above "$1" "$2" && has_focus "$1"; }
# The question box closed (the next question is a box of its own).
answered() { ! xdotool search --onlyvisible --name "^$question_caption\$" 2>/dev/null | grep -qx "$1"; }

# The about window opens on a click on the title window's own background, the story window on
# one on the big title label.
try_window about "ゾロモンタ" 20 220
try_window story "ゾロモンタ～あらすじ" $(centre 240 480 1815 1695)
try_window about "ゾロモンタ" 20 220 minimised
try_window story "ゾロモンタ～あらすじ" $(centre 240 480 1815 1695) minimised
try_over_game about "ゾロモンタ" 20 220
try_over_game story "ゾロモンタ～あらすじ" $(centre 240 480 1815 1695)

((failed == 0)) || exit 1
echo "info windows: passed"
