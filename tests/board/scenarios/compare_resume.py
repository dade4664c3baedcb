#!/usr/bin/env python3
"""compare_resume.py BINARY SCRIPT: runs the one-more scenario and compares its two game dumps.

The game resumed after the one more turn must show the board of the game that ended, row by row,
except the row that touched the bottom line, which is emptied of its bricks and keeps the rest.
"""
import json
import subprocess
import sys
import tempfile


def main():
    binary, script = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([binary, "--headless", "--data-dir", data, "--script", script],
                             capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        print(f"scenario exited {run.returncode}")
        return 1
    dumps = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]
    dumps = [d for d in dumps if "board" in d]
    if len(dumps) != 2:
        print(f"expected two game dumps, saw {len(dumps)}")
        return 1
    before, after = dumps
    faults = []
    for key in ("score", "turn"):
        if before[key] != after[key]:
            faults.append(f"{key}: {before[key]} before, {after[key]} after")
    rows_b, rows_a = before["board"]["rows"], after["board"]["rows"]
    if len(rows_b) != len(rows_a):
        faults.append(f"{len(rows_b)} rows before, {len(rows_a)} after")
    # The row that touched the bottom line stands at the last step, bIndex + bCount.
    bottom = before["board"]["index"] + before["board"]["columns"]
    emptied = [r["ring"] for r in rows_b if r["countNum"] == bottom and r["bricks"]]
    if len(emptied) != 1:
        faults.append(f"expected one row with bricks on the bottom line, saw rings {emptied}")
    for rb, ra in zip(rows_b, rows_a):
        if rb["ring"] in emptied:
            if ra["bricks"]:
                faults.append(f"ring {rb['ring']}: emptied row still holds {ra['bricks']}")
            rb, ra = dict(rb, bricks=[]), dict(ra, bricks=[])
        if rb != ra:
            faults.append(f"ring {rb['ring']}: {json.dumps(rb)} before, {json.dumps(ra)} after")
    bricks = sum(len(r["bricks"]) for r in rows_a)
    if bricks == 0:
        faults.append("the resumed board is empty")
    for f in faults:
        print(f)
    if not faults:
        print(f"resumed board matches: {len(rows_a)} rows, {bricks} bricks, ring {emptied} emptied")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
