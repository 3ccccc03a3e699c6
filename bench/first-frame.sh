#!/bin/sh
# Time from exec to the first presented frame: the empty-window floor beside the game's menu and a
# level, each renderer, RUNS runs each in turn; prints the median of each. Needs a display (run it
# under xvfb-run -a -s "-screen 0 1280x720x24" on a machine without one).
#   bench/first-frame.sh [BUILD_DIR] [RUNS]
BUILD=${1:-build}
RUNS=${2:-7}
SAVE=$(mktemp -d)
trap 'rm -rf "$SAVE"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "-") }'; }

launch() {  # command...: prints the first frame's ms after launch
    VORTEX_LAUNCHED_AT_NS=$(date +%s%N) "$@" 2>/dev/null | sed -n 's/^first frame \([0-9.]*\) ms after launch$/\1/p'
}

for renderer in gpu software; do
    for what in floor menu level; do
        : > "$SAVE/$what"
    done
    i=0
    while [ $i -lt "$RUNS" ]; do
        launch "$BUILD/bench/vortex-disc-floor" --frames 2 --renderer $renderer >> "$SAVE/floor"
        launch "$BUILD/marble-vortex" --renderer $renderer --save-dir "$SAVE" --stats --quit-after 0.01 >> "$SAVE/menu"
        launch "$BUILD/marble-vortex" --renderer $renderer --save-dir "$SAVE" --stats --quit-after 0.01 --level 11 >> "$SAVE/level"
        i=$((i + 1))
    done
    echo "$renderer: floor $(median < "$SAVE/floor") ms, menu $(median < "$SAVE/menu") ms, level $(median < "$SAVE/level") ms"
done
