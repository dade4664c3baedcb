#!/usr/bin/env bash
# autoplay_repeat.sh BINARY: two seeded autoplay games print the same lines, and the last line is a
# summary with the fields the bot promises.
set -u
bin=$1
one=$(mktemp -d) two=$(mktemp -d)
trap 'rm -rf "$one" "$two"' EXIT
a=$("$bin" --headless --data-dir "$one" --autoplay CLASSIC --seed 7 --turns 100 2>/dev/null) || { echo "first run failed" >&2; exit 1; }
b=$("$bin" --headless --data-dir "$two" --autoplay CLASSIC --seed 7 --turns 100 2>/dev/null) || { echo "second run failed" >&2; exit 1; }
[ "$a" = "$b" ] || { echo "two runs with seed 7 differ" >&2; diff <(echo "$a") <(echo "$b") >&2; exit 1; }
last=$(printf '%s\n' "$a" | tail -n 1)
for key in '"mode":"CLASSIC"' '"seed":7' '"turns":' '"score":' '"result":' '"balls":'; do
  case "$last" in *"$key"*) ;; *) echo "summary lacks $key: $last" >&2; exit 1 ;; esac
done
[ "$(printf '%s\n' "$a" | grep -c '^turn ')" -ge 5 ] || { echo "too few progress lines" >&2; exit 1; }
exit 0
