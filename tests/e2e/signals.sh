#!/usr/bin/env bash
# The real program under Xvfb answers SIGINT (Ctrl+C in its terminal) and SIGTERM (`kill`, the
# session's end) within a second, its windows gone and its sound silent, and then ends with
# status 0: at the title with sound on SDL's disk driver and with no sound device at all, and
# inside a pause of the bout. Started with Ctrl+C ignored, it keeps ignoring it. Qt's X event
# reader, running since before the quit handlers went in, holds both signals back all along.
set -euo pipefail
game="$1"
sounds="$2"
. "$(dirname "$0")/desktop.sh"
run_in_xvfb "$0" "$@"

audio="$work/audio.raw"
export SDL_DISKAUDIOFILE="$audio"

# Job control, so that the game is not started with Ctrl+C ignored as a plain background
# command of a script would be.
set -m
failed=0

# The mixer may have mixed one buffer (1024 stereo frames) before the silence, and write it
# after.
in_flight=2048

# Not desktop.sh's start_game: the game starts by a shell of its own, as a script's command
# does, so that with job control off it starts with Ctrl+C ignored (a subshell that execs it
# hands it the script's own signal actions instead). It goes into the case's `pid`, and into
# $game_pid until the case has waited for its end, so that it goes if the script is cut short.
start_game() {  # SDL audio driver; sets pid
  rm -f "$audio"
  SDL_AUDIODRIVER="$1" bash -c 'cd "$1" && exec "$2"' _ "$sounds" "$game" &
  game_pid=$!
  pid=$game_pid
}

# Prints what is amiss, one line each, with whom can take SIGINT and SIGTERM: a thread that
# Qt started with the QApplication, before the handlers went in, could take one meanwhile,
# unless it holds them back for good; the main thread must take them.
signals_wrongly_held() {  # pid
  local pid="$1" both=$(((1 << (2 - 1)) | (1 << (15 - 1)))) task found=0 held
  for task in /proc/"$pid"/task/*; do
    [ "$(cat "$task/comm" 2>/dev/null)" = QXcbEventQueue ] || continue
    found=1
    held=$((16#$(awk '/^SigBlk:/ { print $2 }' "$task/status")))
    (((held & both) == both)) || echo "Qt's X event reader can take SIGINT or SIGTERM"
  done
  ((found)) || echo "no thread QXcbEventQueue (Qt's X event reader) to look at"
  held=$((16#$(awk '/^SigBlk:/ { print $2 }' "/proc/$pid/task/$pid/status")))
  (((held & both) == 0)) || echo "the main thread holds SIGINT or SIGTERM back"
}

# Sends the signal and prints one line for the case, ok or FAIL: the game must answer within
# the promised second (its windows gone, then nothing audible), and then, separately, end with
# status 0 within a limit that only guards against a hang (the sanitizer build scans for leaks
# as it exits). A look for the windows takes a while on a busy machine, so the answer is known
# to lie between the last look that still found a window and the first that found none; only
# a window found by a look begun more than a second after the signal fails the case.
signal_and_check() {  # case, pid, signal, SDL audio driver
  local what="$1" pid="$2" sig="$3" driver="$4" sent now looked shown_at=0 gone=0 done_at=0
  local quiet_from=0 loud=0 status=0 problems=()
  if ! shows_a_window "$pid"; then
    problems+=("no window of the game before the signal")
  fi
  local wrong=()
  mapfile -t wrong < <(signals_wrongly_held "$pid")
  problems+=("${wrong[@]}")
  stamp sent
  kill -s "$sig" "$pid" || problems+=("the game was gone before the signal")
  while :; do
    stamp looked
    if ! shows_a_window "$pid"; then
      stamp now
      gone=$((now - sent))
      quiet_from=$(audio_bytes "$audio")
      break
    fi
    shown_at=$((looked - sent))
    if ((shown_at > 30000000)) || time_is_up; then
      problems+=("its windows still shown $((shown_at / 1000000)) s after the signal")
      break
    fi
    sleep 0.02
  done
  ((shown_at <= 1000000)) ||
    problems+=("a window still shown $((shown_at / 1000)) ms after the signal")
  if wait_until 30 ended "$pid"; then
    stamp now
    done_at=$((now - sent))
    wait "$pid" || status=$?
    game_pid=
    ((status == 0)) || problems+=("exit status $status")
  else
    stamp now
    problems+=("still running $(((now - sent) / 1000000)) s after the signal")
    kill -s KILL "$pid" 2>/dev/null || true
    wait "$pid" || true
    game_pid=
  fi
  if [ "$driver" = disk ] && ((quiet_from > 0)); then
    loud=$(loud_since "$audio" "$quiet_from")
    ((loud <= in_flight)) || problems+=("$loud samples above silence after its windows went")
  fi
  if ((${#problems[@]})); then
    local joined
    joined=$(printf '%s; ' "${problems[@]}")
    echo "FAIL $what: ${joined%; }" >&2
    failed=1
  else
    echo "ok   $what: windows gone $((shown_at / 1000))–$((gone / 1000)) ms after the signal," \
      "then silent; ended $((done_at / 1000)) ms after it, status 0"
  fi
}

# The case fails before its signal: one line says why, and the game goes.
give_up() {  # case, pid, why
  echo "FAIL $1: $3" >&2
  failed=1
  kill -s KILL "$2" 2>/dev/null || true
  wait "$2" || true
  game_pid=
}

# A case that would start after the script's time is up is not run; one line says so.
time_for() {  # case
  if time_is_up; then
    echo "FAIL $1: not run, the script's time is up" >&2
    failed=1
    return 1
  fi
}

# signal, SDL audio driver, where: title or bout
ends_on() {
  local sig="$1" driver="$2" where="$3" what="$1, $2, $3" pid arena_at
  time_for "$what" || return 0
  start_game "$driver"
  window "ゾロモンタ " >/dev/null || { give_up "$what" "$pid" "no title window"; return; }
  if [ "$where" = bout ]; then
    register_one_player && window "ゾロモンタ" >/dev/null ||
      { give_up "$what" "$pid" "no arena"; return; }
    arena_at=$(audio_bytes "$audio")
    # The curtains knock as they open, only during the five-second pause at the start.
    if [ "$driver" = disk ] && ! wait_until 30 sounded_since "$audio" "$arena_at" "$in_flight"; then
      give_up "$what" "$pid" "no curtain knocks"
      return
    fi
  elif [ "$driver" = disk ] && ! wait_until 30 audible "$audio" >/dev/null; then
    give_up "$what" "$pid" "no title music"
    return
  fi
  if ended "$pid"; then
    give_up "$what" "$pid" "the game ended before the signal"
    return
  fi
  signal_and_check "$what" "$pid" "$sig" "$driver"
}

# Started with Ctrl+C ignored (as a script's background command is), the game keeps ignoring
# it, for the promised second and after, and still ends on SIGTERM.
keeps_ignored_int() {
  local pid what="SIGINT ignored, then TERM" ignored
  local int_bit=$((1 << (2 - 1)))  # SIGINT (2) in the signal masks of /proc/PID/status
  time_for "$what" || return 0
  set +m
  start_game disk
  set -m
  window "ゾロモンタ " >/dev/null || { give_up "$what" "$pid" "no title window"; return; }
  if ! wait_until 30 audible "$audio" >/dev/null; then
    give_up "$what" "$pid" "no title music"
    return
  fi
  ignored=$((16#$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status")))
  if ((!(ignored & int_bit))); then
    give_up "$what" "$pid" "the game does not ignore SIGINT"
    return
  fi
  kill -s INT "$pid"
  if wait_until 1 windows_gone "$pid"; then
    give_up "$what" "$pid" "an ignored SIGINT ended the game"
    return
  fi
  signal_and_check "$what" "$pid" TERM disk
}

ends_on INT disk title
ends_on TERM disk title
ends_on INT no-such-driver title
ends_on TERM no-such-driver title
ends_on TERM disk bout
ends_on INT disk bout
keeps_ignored_int
exit "$failed"
