#!/usr/bin/env bash
# The real program under Xvfb ends promptly, with status 0, on SIGINT (Ctrl+C in its terminal)
# and on SIGTERM (`kill`, the session's end): at the title with sound on SDL's disk driver and
# with no sound device at all, and inside a pause of the bout.
set -euo pipefail
game="$1"
sounds="$2"
. "$(dirname "$0")/desktop.sh"
run_in_xvfb "$0" "$@"

export SDL_DISKAUDIOFILE="$work/audio.raw"

# Job control, so that the game is not started with Ctrl+C ignored as a plain background
# command of a script would be.
set -m
failed=0

# signal, SDL audio driver, where: title or bout
ends_on() {
  local sig="$1" where="$3" pid status=0 ticks=0
  SDL_AUDIODRIVER="$2" bash -c 'cd "$1" && exec "$2"' _ "$sounds" "$game" &
  pid=$!
  window "ゾロモンタ " >/dev/null
  if [ "$where" = bout ]; then
    register_one_player
    window "ゾロモンタ" >/dev/null
    sleep 1.5                                    # inside the five-second curtain pause
  else
    sleep 0.5                                    # the title music has started
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL $sig, $2, $where: the game ended before the signal" >&2
    failed=1
    return
  fi
  kill -s "$sig" "$pid"
  while kill -0 "$pid" 2>/dev/null && ((ticks < 20)); do
    sleep 0.05
    ticks=$((ticks + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL $sig, $2, $where: still running a second after the signal" >&2
    kill -s KILL "$pid"
    wait "$pid" || true
    failed=1
    return
  fi
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL $sig, $2, $where: exit status $status" >&2
    failed=1
    return
  fi
  echo "ok   $sig, $2, $where: gone within $((ticks * 50)) ms, status 0"
}

# Started with Ctrl+C ignored (as a script's background command is), the game keeps ignoring
# it and still ends on SIGTERM.
keeps_ignored_int() {
  local pid status=0
  set +m
  SDL_AUDIODRIVER=disk bash -c 'cd "$1" && exec "$2"' _ "$sounds" "$game" &
  pid=$!
  set -m
  window "ゾロモンタ " >/dev/null
  sleep 0.5
  kill -s INT "$pid"
  sleep 1
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL an ignored SIGINT ended the game" >&2
    failed=1
    return
  fi
  kill -s TERM "$pid"
  sleep 1
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL still running a second after SIGTERM, SIGINT ignored" >&2
    kill -s KILL "$pid"
    failed=1
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "FAIL exit status $status, SIGINT ignored" >&2; failed=1; return; }
  echo "ok   an ignored SIGINT stays ignored; TERM then ends the game with status 0"
}

ends_on INT disk title
ends_on TERM disk title
ends_on INT no-such-driver title
ends_on TERM no-such-driver title
ends_on TERM disk bout
ends_on INT disk bout
keeps_ignored_int
exit "$failed"
