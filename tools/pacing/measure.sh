#!/bin/sh
# Game seconds a scripted play-through of the first world needs to open each lab step: the run is
# cut after each step and the shortest --seconds limit that still lets the cut script pass is found.
#   tools/pacing/measure.sh [build/release/timberhold]
set -eu
bin=${1:-build/release/timberhold}
script=tools/pacing/first_world.script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes() {
    rm -f "$work/p.db" "$work/p.db-wal" "$work/p.db-shm"
    "$bin" --headless --seconds "$1" --prefs "$work/p.db" --script "$work/cut.script" >/dev/null 2>&1
}
for step in 1 2 3 4 5 6 7; do
    line=$(grep -n "until LabUnlockIndex == $step " "$script" | cut -d: -f1)
    head -n "$line" "$script" >"$work/cut.script"
    lo=0 hi=1500
    passes $hi || { echo "step $step: the play-through fails"; exit 1; }
    while [ $((hi - lo)) -gt 2 ]; do
        mid=$(((lo + hi) / 2))
        if passes $mid; then hi=$mid; else lo=$mid; fi
    done
    echo "step $step open after $hi s"
done
