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

# lock file, seconds it is held, DEPS_LOCK_WAIT; sets $took (whole seconds), $status and
# $held_after (1 if the lock was still held when deps.sh ended), and leaves deps.sh's standard
# error in $work/err.
run_with_lock() {
  "$holder" "$1" "$2" > "$work/held" &
  pids+=($!)
  # The holder says when it has the lock; the limit only guards against a hang.
  for _ in $(seq 1 100); do [ -s "$work/held" ] && break; sleep 0.1; done
  [ -s "$work/held" ] || fail "the lock holder never took $1"
  local start=$SECONDS
  DEPS_LOCK_WAIT="$3" "$deps" > "$work/out" 2> "$work/err"
  status=$?
  took=$((SECONDS - start))
  held_after=0
  kill -0 "${pids[-1]}" 2>/dev/null && held_after=1
  kill "${pids[-1]}" 2>/dev/null
  wait "${pids[-1]}" 2>/dev/null
}

# Held for 3 s with 20 s allowed: deps.sh waits, then gets as far as the missing package,
# which the scratch state cannot supply. (Had it waited out the 20 s, it would have given up.)
# Every wait here, should it run out, still ends inside the test's timeout of 120 s.
for lock in lists/lock dpkg/lock-frontend; do
  run_with_lock "$work/$lock" 3 20
  [ "$held_after" -eq 0 ] || fail "$lock held 3 s: deps.sh ended while it was held"
  grep -q 'Unable to locate package xdotool' "$work/err" \
    || fail "$lock held 3 s: deps.sh did not go on to the install: $(cat "$work/err")"
  grep -q 'still holds' "$work/err" && fail "$lock held 3 s: deps.sh gave up"
done

# Held longer than the 2 s allowed: deps.sh gives up while the lock is still held, saying why
# and which lock.
for lock in lists/lock dpkg/lock-frontend; do
  run_with_lock "$work/$lock" 30 2
  [ "$status" -ne 0 ] || fail "$lock held: deps.sh succeeded"
  [ "$held_after" -eq 1 ] || fail "$lock held: deps.sh did not give up, it waited $took s"
  grep -q 'another package manager run still holds its lock after 2 s' "$work/err" \
    || fail "$lock held: no clear message: $(cat "$work/err")"
  grep -q -F "$work/$lock" "$work/err" || fail "$lock held: the lock is not named"
done

[ "$failures" -eq 0 ] && echo "deps.sh: waits for the package locks and gives up clearly"
exit $((failures > 0))
