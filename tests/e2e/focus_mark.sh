#!/usr/bin/env bash
# On a desktop with a window manager (openbox), the title window opens with the focus on
# 一人でたのもう！, and the button shows the focus mark from the start, as it does once the
# keyboard has brought the focus to it: the window as the game opened it is, pixel for pixel,
# the window after Tab and then Shift+Tab. The button must look otherwise with the focus
# elsewhere, or the comparison would prove nothing.
set -euo pipefail
game="$1"
sounds="$2"
. "$(dirname "$0")/desktop.sh"
run_in_xvfb "$0" "$@"
start_window_manager
export SDL_AUDIODRIVER=dummy

title_caption="ゾロモンタ "
button="129x25+168+136"  # Command3, 一人でたのもう！: left 2520, top 2040, 1935 x 375 twips
problems=()
title=""
failed=0

# Captures the title window into the file; false when it cannot be read.
capture() {  # file
  import -window "$title" "$1" 2>/dev/null
}

# The number of pixels where two pictures of the same size differ ("" when they cannot be
# compared); compare prints it on stderr.
differing() {  # picture, picture
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [[ "$count" =~ ^[0-9]+$ ]] && echo "$count"
}

same_pictures() { [ "$(differing "$1" "$2")" = 0 ]; }

# The window is drawn and its drawing has settled: the button shows more than one colour (a
# window shown but not yet drawn shows one, and may already have the keyboard), and two captures
# in a row are identical. The last one is left in the file.
steady() {  # file.png
  local next="${1%.png}-next.png"
  capture "$next" || return 1
  if [ -f "$1" ] && same_pictures "$1" "$next" &&
    (($(convert "$next" -crop "$button" +repage -format %k info: 2>/dev/null || echo 0) > 1)); then
    mv "$next" "$1"
    return 0
  fi
  mv "$next" "$1"
  return 1
}

# The button's part of a capture.
button_of() {  # picture, into
  convert "$1" -crop "$button" +repage "$2"
}

# After Tab, the button looks otherwise than it did with the focus; the capture stays in
# $work/without.png.
button_changed() {
  capture "$work/without.png" && button_of "$work/without.png" "$work/without-button.png" &&
    ! same_pictures "$work/given-button.png" "$work/without-button.png"
}

# After Shift+Tab, the window looks as the game opened it; the capture stays in $work/back.png.
back_as_given() { capture "$work/back.png" && same_pictures "$work/given.png" "$work/back.png"; }

# Where two captures differ: how many pixels, and the box that holds them.
where_they_differ() {  # picture, picture
  local count box
  count=$(differing "$1" "$2")
  [ -n "$count" ] || { echo "the captures cannot be compared"; return; }
  compare "$1" "$2" -compose src -highlight-color white -lowlight-color black "$work/mask.png" \
    2>/dev/null || true
  box=$(convert "$work/mask.png" -trim -format '%w x %h at (%X, %Y)' info: 2>/dev/null) || true
  echo "$count pixels differ, within ${box//+/}"
}

# The steps up to the end of the game; the first that goes wrong ends them.
look_at_the_mark() {
  if ! title=$(window "$title_caption"); then
    problems+=("the title window never showed")
    return 1
  fi
  if ! wait_until 30 has_focus "$title"; then
    problems+=("the title window opened without the keyboard: \"$(active_caption)\" has it")
    return 1
  fi
  rm -f "$work/given.png"
  if ! wait_until 30 steady "$work/given.png"; then
    problems+=("the title window's drawing never settled")
    return 1
  fi
  button_of "$work/given.png" "$work/given-button.png"

  xdotool key Tab
  if ! wait_until 30 button_changed; then
    problems+=("the button looks the same with the focus and without it")
    return 1
  fi

  xdotool key shift+Tab
  if ! wait_until 30 back_as_given; then
    problems+=("the button shows no focus mark until the keyboard moves the focus: $(
      where_they_differ "$work/given.png" "$work/back.png")")
    return 1
  fi
}

start_game
if look_at_the_mark; then
  click "$title" $(centre 2520 2760 1935 375)  # 失敬！
fi
end_game "the game did not end on 失敬！"
report "focus mark at the title"
exit "$failed"
