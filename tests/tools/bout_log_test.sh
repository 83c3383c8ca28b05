#!/usr/bin/env bash
# bout-log: pinned whole bouts (a seed, and a draws file full of the rules' special cases), the
# exit statuses for bad arguments and for running out of draws, and the summary of many bouts.
set -u
tool="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A country samurai against a transformer, seed 7: a knock-out, a rematch, then a second bout.
"$tool" --east 30,30,20,10,10 --west 20,20,20,20,20 --seed 7 --answers y,n,n > "$work/seed7.log" \
  || fail "seed 7 run exited $?"
diff -u "$here/seed7.log" "$work/seed7.log" > "$work/seed7.diff" || { fail "seed 7 log differs"; head -40 "$work/seed7.diff"; }

# A thief against a transformer from a file of draws: a critical hit, a whiff with loss of
# balance, a failed and a successful recovery, a shadow's reflection, a thief's dodge, guards.
"$tool" --east 10,10,10,60,10 --west 20,20,20,20,20 --draws "$here/features.draws" \
  > "$work/features.log" || fail "draws run exited $?"
diff -u "$here/features.log" "$work/features.log" > "$work/features.diff" || { fail "draws log differs"; head -40 "$work/features.diff"; }

# Bad arguments end with status 2 and a message, before any bout starts.
printf '0.5\n1.0\n' > "$work/one.draws"
printf '0.5\n-0.1\n' > "$work/negative.draws"
printf '0.5\nhalf\n' > "$work/word.draws"
bad_cases=(
  "--east 10,10,10,60 --west 20,20,20,20,20 --seed 1"
  "--east 10,10,10,60,10,0 --west 20,20,20,20,20 --seed 1"
  "--east 10,10,10,60,x --west 20,20,20,20,20 --seed 1"
  "--east 10,10,10,60,101 --west 20,20,20,20,20 --seed 1"
  "--east 10,10,10,60,-1 --west 20,20,20,20,20 --seed 1"
  "--east 10,10,10,60,10.5 --west 20,20,20,20,20 --seed 1"
  "--east 0,20,20,30,30 --west 20,20,20,20,20 --seed 1"
  "--east 10,10,10,60,10 --west 20,20,20,20,20"
  "--east 10,10,10,60,10 --west 20,20,20,20,20 --seed"
  "--east 10,10,10,60,10 --west 20,20,20,20,20 --seed 1 --draws $here/features.draws"
  "--east 10,10,10,60,10 --west 20,20,20,20,20 --draws $work/missing.draws"
  "--east 10,10,10,60,10 --west 20,20,20,20,20 --draws $work/one.draws"
  "--east 10,10,10,60,10 --west 20,20,20,20,20 --draws $work/negative.draws"
  "--east 10,10,10,60,10 --west 20,20,20,20,20 --draws $work/word.draws"
  "--east 10,10,10,60,10 --west 20,20,20,20,20 --seed 1 --answers y,maybe"
  "--east 10,10,10,60,10 --west 20,20,20,20,20 --draws $here/features.draws --bouts 3"
  "--west 20,20,20,20,20 --seed 1"
)
for args in "${bad_cases[@]}"; do
  # shellcheck disable=SC2086
  "$tool" $args > "$work/out" 2> "$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "[$args] exited $status, not 2"
  [ -s "$work/out" ] && fail "[$args] printed on stdout"
  grep -q '^bout-log: ' "$work/err" || fail "[$args] gave no message"
done

# Running out of draws: status 3, a message naming the step that wanted one.
head -n 40 "$here/features.draws" > "$work/short.draws"
"$tool" --east 10,10,10,60,10 --west 20,20,20,20,20 --draws "$work/short.draws" > "$work/out" 2> "$work/err"
status=$?
[ "$status" -eq 3 ] || fail "short draws exited $status, not 3"
grep -q -E '^bout-log: the draws ran out at [A-Za-z]' "$work/err" || fail "no step named: $(cat "$work/err")"
grep -q '^end ' "$work/out" && fail "a bout that ran out of draws printed an end line"

# Many bouts: only end lines and a summary whose counts add up.
"$tool" --east 30,30,20,10,10 --west 20,20,20,20,20 --seed 1 --bouts 500 > "$work/bouts" || fail "--bouts exited $?"
[ "$(grep -c -v -E '^(end [12] -?[0-9]+ [0-9]+|summary .*)$' "$work/bouts")" -eq 0 ] || fail "--bouts printed other lines"
[ "$(grep -c '^end ' "$work/bouts")" -eq 500 ] || fail "--bouts 500 did not print 500 end lines"
summary=$(tail -n 1 "$work/bouts")
if [[ "$summary" =~ ^summary\ east=([0-9]+)\ west=([0-9]+)\ timeouts=([0-9]+)\ bouts=500$ ]]; then
  [ $((BASH_REMATCH[1] + BASH_REMATCH[2])) -eq 500 ] || fail "wins do not add up: $summary"
  [ "$(grep -c '^end [12] -\?[0-9]* 19$' "$work/bouts")" -ge "${BASH_REMATCH[3]}" ] || fail "time-outs: $summary"
else
  fail "bad summary: $summary"
fi
# The same seed plays the same bouts.
"$tool" --east 30,30,20,10,10 --west 20,20,20,20,20 --seed 1 --bouts 500 | cmp -s - "$work/bouts" \
  || fail "the same seed played different bouts"

# Nearby seeds play independent runs. Each turn reseeds, so seeds whose reseeds were the same
# sequence shifted by a step or two played nearly the same bouts; independent runs agree on a
# bout's end line only by chance.
for s in 0 2 4; do
  "$tool" --east 30,30,20,10,10 --west 20,20,20,20,20 --seed "$s" --bouts 2000 > "$work/seed$s" \
    || fail "seed $s exited $?"
done
for pair in "0 2" "2 4" "0 4"; do
  read -r a b <<< "$pair"
  same=$(paste -d'|' "$work/seed$a" "$work/seed$b" | head -n 2000 | awk -F'|' '$1 == $2' | wc -l)
  [ "$same" -lt 200 ] || fail "seeds $a and $b end $same of 2000 bouts alike"
done
"$tool" --east 30,30,20,10,10 --west 20,20,20,20,20 --seed 2 --answers y,n,n > "$work/seed2.log"
cmp -s "$work/seed7.log" "$work/seed2.log" && fail "seeds 2 and 7 played the same bouts"
"$tool" --east 30,30,20,10,10 --west 20,20,20,20,20 --seed 2 --answers y,n,n | cmp -s - "$work/seed2.log" \
  || fail "seed 2 played different bouts the second time"

[ "$failures" -eq 0 ] && echo "bout-log: all checks passed"
exit $((failures > 0))
