#!/usr/bin/env bash
# autoplay_kinds.sh BINARY CONTENT: the bot plays, to a result, the first stage on which each brick,
# block and item kind appears and the first stage of each boss; a loss may end on the continue offer.
# "limit" or "stuck" means a board that can no longer end: a kind that does not play.
set -u
bin=$1 content=$2
stages=$(python3 - "$content" <<'PY'
import json, sys
first = {}
for n in range(1, 1001):
    with open(f"{sys.argv[1]}/NewMapData/Stage/{n}.json") as f:
        j = json.load(f)
    for c in j["myBlockDatas"] + j.get("AddBlockDatas", []):
        first.setdefault(c["type_"], n)
missing = [k for k in range(2, 45) if k not in first]
if missing:
    print("no stage has kinds", missing, file=sys.stderr)
    sys.exit(1)
print(" ".join(str(s) for s in sorted(set(first[k] for k in range(2, 45)))))
PY
) || exit 1
fail=0
for s in $stages; do
  dir=$(mktemp -d)
  last=$("$bin" --headless --data-dir "$dir" --autoplay STAGE --stage "$s" --seed 1 2>/dev/null | tail -n 1)
  rm -rf "$dir"
  case "$last" in
    *'"result":"won"'* | *'"result":"lost"'* | *'"result":"continue"'*) echo "stage $s: $last" ;;
    *) echo "stage $s did not play to its end: $last" >&2; fail=1 ;;
  esac
done
exit $fail
