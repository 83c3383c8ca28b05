#!/usr/bin/env bash
# tools/deps.sh waits for another package manager run that holds apt's or dpkg's lock, goes on
# once it is released, and gives up with a clear message when it stays held. apt works on a
# scratch copy of the package state in which one of the game's packages is missing and no
# package can be had, so nothing on the machine is installed, changed or locked.
set -u
deps="$1"
holder="$2"
# Under sudo, apt would not see the scratch state named in the environment.
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root"; exit 77; }
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work"/dpkg/updates "$work"/lists/partial "$work"/cache/archives/partial \
  "$work"/state "$work"/parts
awk 'BEGIN { RS = ""; ORS = "\n\n" } !/^Package: xdotool\n/' /var/lib/dpkg/status \
  > "$work/dpkg/status"
: > "$work/sources.list"
cat > "$work/apt.conf" <<CONF
Dir::State "$work/state";
Dir::State::status "$work/dpkg/status";
Dir::State::Lists "$work/lists";
Dir::Cache "$work/cache";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/parts";
CONF
export APT_CONFIG="$work/apt.conf" DPKG_ADMINDIR="$work/dpkg"

# lock file, seconds it is held, DEPS_LOCK_WAIT; sets $took (whole seconds) and $status, and
# leaves deps.sh's standard error in $work/err.
run_with_lock() {
  "$holder" "$1" "$2" > "$work/held" &
  pids+=($!)
  for _ in $(seq 1 50); do [ -s "$work/held" ] && break; sleep 0.1; done
  local start=$SECONDS
  DEPS_LOCK_WAIT="$3" "$deps" > "$work/out" 2> "$work/err"
  status=$?
  took=$((SECONDS - start))
  kill "${pids[-1]}" 2>/dev/null
  wait "${pids[-1]}" 2>/dev/null
}

# Held for 3 s with 60 s allowed: deps.sh waits, then gets as far as the missing package,
# which the scratch state cannot supply.
for lock in lists/lock dpkg/lock-frontend; do
  run_with_lock "$work/$lock" 3 60
  [ "$took" -ge 2 ] || fail "$lock held 3 s: deps.sh ended after $took s without waiting"
  [ "$took" -le 20 ] || fail "$lock held 3 s: deps.sh took $took s"
  grep -q 'Unable to locate package xdotool' "$work/err" \
    || fail "$lock held 3 s: deps.sh did not go on to the install: $(cat "$work/err")"
  grep -q 'still holds' "$work/err" && fail "$lock held 3 s: deps.sh gave up"
done

# Held longer than the 2 s allowed: deps.sh gives up soon after, saying why and which lock.
for lock in lists/lock dpkg/lock-frontend; do
  run_with_lock "$work/$lock" 30 2
  [ "$status" -ne 0 ] || fail "$lock held: deps.sh succeeded"
  [ "$took" -le 10 ] || fail "$lock held: deps.sh gave up only after $took s"
  grep -q 'another package manager run still holds its lock after 2 s' "$work/err" \
    || fail "$lock held: no clear message: $(cat "$work/err")"
  grep -q -F "$work/$lock" "$work/err" || fail "$lock held: the lock is not named"
done

[ "$failures" -eq 0 ] && echo "deps.sh: waits for the package locks and gives up clearly"
exit $((failures > 0))
