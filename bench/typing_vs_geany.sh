#!/usr/bin/env bash
# Typing into a minified page (one line of 100 KB and one of 1 MB), and
# Ctrl+End on the 50 MB page, in Pellux and in Geany, side by side under one
# virtual X server, with the same keys.
#
# Each editor opens the page, is sized to 1000x700 pixels, and gets the caret
# at the start of the text; then xdotool presses "x" and BackSpace by turns
# (or Ctrl+End and Ctrl+Home), KEYS keystrokes DELAY ms apart (long enough
# for each key to be handled and painted before the next), after one such
# pair to warm up (Geany's lexer colours the 50 MB page at the first Ctrl+End). The figure is the processor time per keystroke
# of the editor's process, and of the X server, which draws what it is sent,
# from /proc/PID/stat, less what each spends idle (caret blinking) over the
# same time. Both editors run on the same machine in the same run, so load
# from elsewhere shifts both alike.
#
# Needs Xvfb, xdotool and geany (apt-get install xvfb xdotool geany; none of
# them is part of Pellux's set-up). Run from the source folder after
# `make bench`:  bench/typing_vs_geany.sh [BUILD_DIR]   (LARGE=0 skips the
# 50 MB page; SHOTS=folder keeps a picture of each editor as measured).
set -euo pipefail

BUILD=${1:-build-bench}
KEYS=${KEYS:-40}
LARGE=${LARGE:-1}
DELAY=${DELAY:-300}
SCREEN=${SCREEN:-:57}
HERE=$(cd "$(dirname "$0")" && pwd)
FIXTURES=${FIXTURES:-$HERE/../../shared/fixtures}

for tool in Xvfb xdotool geany python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
[ -x "$BUILD/pellux" ] || { echo "no $BUILD/pellux: run make bench first" >&2; exit 2; }

work=$(mktemp -d /tmp/pellux-vs-geany-XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

python3 "$FIXTURES/make_page.py" "$work/page.html" 3
python3 "$HERE/make_line_page.py" "$work/page.html" "$work/line100kb.html" 100000
python3 "$HERE/make_line_page.py" "$work/page.html" "$work/line1mb.html" 1000000
if [ "$LARGE" = 1 ]; then python3 "$FIXTURES/make_page.py" "$work/page50mb.html" 50; fi

Xvfb "$SCREEN" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xserver=$!
pids+=("$xserver")
export DISPLAY=$SCREEN
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 2

# Processor time of a process so far, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# Waits until a process has used no processor time for a second (loaded and painted).
settle() {
    local pid=$1 last now quiet=0
    last=$(ticks "$pid")
    for _ in $(seq 240); do
        sleep 0.5
        now=$(ticks "$pid")
        if [ "$now" -le $((last + 1)) ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$now
        [ $quiet -ge 2 ] && return 0
    done
}

# measure NAME FILE KEY KEY COMMAND...: starts the editor, presses the two
# keys by turns, prints a line.
measure() {
    local name=$1 file=$2 first=$3 second=$4
    shift 4
    local home="$work/home-$name-$(basename "$file")"
    mkdir -p "$home/config" "$home/data" "$home/runtime" "$home/geany"
    chmod 700 "$home/runtime"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime \
        QT_QPA_PLATFORM=xcb "$@" >"$home/log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    local window
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
    settle "$pid"
    xdotool windowsize --sync "$window" 1000 700
    xdotool windowfocus --sync "$window" 2>/dev/null
    sleep 0.5
    if [ "$name" = pellux ]; then
        # Window > Tile: the document fills the window.
        xdotool key alt+w 2>/dev/null
        sleep 0.5
        xdotool key h 2>/dev/null
    fi
    sleep 1
    xdotool mousemove --window "$window" 500 400 click 1 2>/dev/null
    xdotool key ctrl+Home 2>/dev/null
    settle "$pid"
    xdotool key --delay "$DELAY" "$first" "$second" 2>/dev/null
    settle "$pid"
    if [ -n "${SHOTS:-}" ] && command -v import >/dev/null; then
        mkdir -p "$SHOTS"
        import -window root -crop 1000x700+0+0 "$SHOTS/$name-$(basename "$file" .html).png"
    fi

    # Idle rate, then the keys.
    local idle0 x_idle0 idle1 x_idle1
    idle0=$(ticks "$pid"); x_idle0=$(ticks "$xserver")
    sleep 3
    idle1=$(ticks "$pid"); x_idle1=$(ticks "$xserver")
    local keys=() i
    for ((i = 0; i < KEYS; i++)); do
        if ((i % 2 == 0)); then keys+=("$first"); else keys+=("$second"); fi
    done
    local t0 c0 x0 t1 c1 x1
    t0=$(date +%s.%N); c0=$(ticks "$pid"); x0=$(ticks "$xserver")
    xdotool key --delay "$DELAY" "${keys[@]}" 2>/dev/null
    settle "$pid"
    t1=$(date +%s.%N); c1=$(ticks "$pid"); x1=$(ticks "$xserver")
    python3 - "$name" "$(basename "$file")" "$KEYS" "$hz" "$t0" "$t1" "$c0" "$c1" "$x0" "$x1" \
        "$idle0" "$idle1" "$x_idle0" "$x_idle1" <<'PY'
import sys
name, page, keys, hz = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
t0, t1, c0, c1, x0, x1, i0, i1, xi0, xi1 = map(float, sys.argv[5:])
span = t1 - t0
own = (c1 - c0 - (i1 - i0) / 3.0 * span) / hz / keys * 1000
server = (x1 - x0 - (xi1 - xi0) / 3.0 * span) / hz / keys * 1000
print(f"{name:7} {page:18} {own:8.1f} ms {server:8.1f} ms {own + server:8.1f} ms")
PY
    # Killed outright: a closing editor would ask about the changed page.
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

both() {
    local file=$1 first=$2 second=$3
    measure pellux "$file" "$first" "$second" "$BUILD/pellux" "$file"
    measure geany "$file" "$first" "$second" geany -c "$work/home-geany-conf-$(basename "$file")" -i "$file"
}

echo "processor time per keystroke ($KEYS keystrokes, $DELAY ms apart)"
echo "editor  page                  editor     X server   together"
echo "x and BackSpace at the start of the line:"
both "$work/line100kb.html" x BackSpace
both "$work/line1mb.html" x BackSpace
if [ "$LARGE" = 1 ]; then
    echo "Ctrl+End and Ctrl+Home:"
    both "$work/page50mb.html" ctrl+End ctrl+Home
fi
