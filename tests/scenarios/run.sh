#!/usr/bin/env bash
# run.sh BINARY SCRIPT: runs one scenario in a fresh data folder and checks the exit status it declares.
set -u
bin=$1 script=$2
want=$(sed -n 's/^# expect-exit: *\([0-9]\+\).*/\1/p' "$script" | head -n1)
want=${want:-0}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --data-dir "$dir" --script "$script"
got=$?
if [ "$got" -ne "$want" ]; then
  echo "scenario $(basename "$script"): exit status $got, expected $want" >&2
  exit 1
fi
exit 0
