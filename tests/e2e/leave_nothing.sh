#!/usr/bin/env bash
# Every desktop script ends the game it started as it ends, however it ends. Each plays a
# stand-in for the game that shows no window and will not end on SIGTERM or SIGINT: the script
# gives up once its time is up (cut short here) and fails, and no stand-in of its runs on after
# it; nor when the script itself is stopped with SIGTERM while its game runs. Whatever stand-in
# is left is killed here, so that this check leaves nothing behind either.
set -euo pipefail
sounds="$2"  # the game itself ($1) is not played: a stand-in is
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/desktop.sh"
stamp ZM_SCRIPT_DEADLINE
ZM_SCRIPT_DEADLINE=$((ZM_SCRIPT_DEADLINE + ${ZM_SCRIPT_SECONDS:-3600} * 1000000))

scripts=(smoke.sh backslash_folder.sh signals.sh info_windows.sh focus_mark.sh)
scratch="$(mktemp -d)"
stand_in="$scratch/stand-in"
cat >"$stand_in" <<'EOF'
#!/bin/sh
trap '' TERM INT
echo $$ >>"$ZM_STAND_IN_PIDS"
exec sleep 600
EOF
chmod +x "$stand_in"
names=()
runs=()
failed=0

# True while the process is a stand-in that still runs (a zombie shows no command line).
stand_in_runs() { [ "$(tr '\0' ' ' 2>/dev/null <"/proc/$1/cmdline")" = "sleep 600 " ]; }
stand_in_gone() { ! stand_in_runs "$1"; }

# Kills every stand-in still running; prints whether there was one.
kill_stand_ins() {  # file of their process ids
  local p left=no
  for p in $(cat "$1" 2>/dev/null); do
    if stand_in_runs "$p"; then
      kill -s KILL "$p" 2>/dev/null || true
      left=yes
    fi
  done
  echo "$left"
}

leave_nothing() {
  local i
  for i in "${!runs[@]}"; do
    kill -s KILL "${runs[i]}" 2>/dev/null || true
    kill_stand_ins "$scratch/$i.pids" >/dev/null
  done
  rm -rf "$scratch"
}
trap leave_nothing EXIT

# The script's stand-in is running, or the script has ended without one.
started_or_ended() { [ -s "$scratch/$1.pids" ] || ended "${runs[$1]}"; }

# The script has gone on past starting its game: its shell has a child besides the game.
gone_on() {  # the script's shell, the stand-in
  local child
  for child in $(cat "/proc/$1/task/$1/children" 2>/dev/null); do
    [ "$child" = "$2" ] || return 0
  done
  return 1
}

# Starts the script on a display of its own with the stand-in as its game, and waits until the
# game runs; with "stopped", the script then gets SIGTERM.
start_run() {  # script, gives up | stopped
  local i=${#runs[@]} game parent rest
  names[i]="$1, $2"
  env -u ZM_IN_XVFB -u ZM_SCRIPT_DEADLINE ZM_SCRIPT_SECONDS=8 \
    ZM_STAND_IN_PIDS="$scratch/$i.pids" bash "$here/$1" "$stand_in" "$sounds" \
    >"$scratch/$i.log" 2>&1 &
  runs[i]=$!
  wait_until 60 started_or_ended "$i" || true
  [ "$2" = stopped ] && [ -s "$scratch/$i.pids" ] || return 0
  game=$(head -n 1 "$scratch/$i.pids")
  read -r _ _ _ parent rest 2>/dev/null <"/proc/$game/stat" || return 0
  wait_until 30 gone_on "$parent" "$game" || true
  kill -s TERM "$parent" 2>/dev/null || true
}

# Waits for the run to end and prints one line for it, ok or FAIL with what was amiss.
check_run() {  # run number
  local i="$1" status=0 problems=() p
  if ! wait_until 60 ended "${runs[i]}"; then
    problems+=("the script did not end")
    kill -s KILL "${runs[i]}" 2>/dev/null || true
  fi
  wait "${runs[i]}" || status=$?
  ((status != 0)) || problems+=("the script passed with a game that shows no window")
  if [ ! -s "$scratch/$i.pids" ]; then
    problems+=("the script never started its game")
  fi
  for p in $(cat "$scratch/$i.pids" 2>/dev/null); do
    wait_until 10 stand_in_gone "$p" || true
  done
  if [ "$(kill_stand_ins "$scratch/$i.pids")" = yes ]; then
    problems+=("its game still ran after it ended (killed here)")
  fi
  if ((${#problems[@]})); then
    local joined
    joined=$(printf '%s; ' "${problems[@]}")
    echo "FAIL ${names[i]}: ${joined%; }"
    tail -n 5 "$scratch/$i.log" | sed 's/^/     | /'
    failed=1
  else
    echo "ok   ${names[i]}: exited with status $status, its game gone"
  fi
}

# The stopped scripts first: what they leave of themselves, waiting for a window, stops at their
# deadline, before those of the scripts that give up.
for script in "${scripts[@]}"; do
  start_run "$script" stopped
done
for script in "${scripts[@]}"; do
  start_run "$script" "gives up"
done
for i in "${!runs[@]}"; do
  check_run "$i"
done
exit "$failed"
