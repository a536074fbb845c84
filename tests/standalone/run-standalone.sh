#!/usr/bin/env bash
# Starts the built standalone app on the X display it is given (a virtual one under xvfb-run),
# on a machine without a sound card, twice: once it is stopped with SIGINT (Ctrl+C in a
# terminal), once its window is closed. Each time it must show its window, keep running, and
# then exit by itself with status 0 within a few seconds. Then once more on a desktop whose
# scale is 2, where its window must be twice as wide and twice as high in pixels; and twice on
# screens too small for the window as it was kept, where it must open inside the screen.
#
#   tests/standalone/run-standalone.sh <standalone app> <x-window helper> <scratch folder>
set -euo pipefail

app=${1:?usage: run-standalone.sh <app> <x-window helper> <scratch folder>}
x_window=${2:?usage: run-standalone.sh <app> <x-window helper> <scratch folder>}
work=${3:?usage: run-standalone.sh <app> <x-window helper> <scratch folder>}
title=FHA_Vimbrel2

if [ -z "${DISPLAY:-}" ]; then
    echo "run-standalone: no X display; run under xvfb-run" >&2
    exit 1
fi

source "$(dirname "$0")/app-session.sh"
start_holder hold.log

# run_once <how> <stop command...>
run_once() {
    local how=$1 started pid
    shift
    started=$(now_ms)
    "$app" >"$work/$how.log" 2>&1 &
    pid=$!
    if ! "$x_window" wait "$title" 20; then
        kill -KILL "$pid" 2>/dev/null || true
        cat "$work/$how.log"
        echo "run-standalone: $how: the app showed no window" >&2
        return 1
    fi
    printf 'run-standalone: %s: window shown after %d ms\n' "$how" $(($(now_ms) - started))

    # It must still run a moment later: a window that flashes up and dies is a failure.
    sleep 1
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || true
        cat "$work/$how.log"
        echo "run-standalone: $how: the app ended by itself" >&2
        return 1
    fi
    window_size=$("$x_window" size "$title" 5 | sed -n 's/^x-window: size //p')
    printf 'run-standalone: %s: window is %s pixels\n' "$how" "${window_size/ / x }"

    "$@" "$pid"
    expect_clean_exit "$pid" "$how"
}

interrupt() { kill -INT "$1"; }
close_window() { "$x_window" close "$title" 5; }

failed=0
run_once sigint interrupt || failed=1
read -r width height <<<"${window_size:-0 0}"
# The window holds the 876 x 300 panel (and the framework's title bar and border).
if [ "$width" -lt 876 ] || [ "$height" -lt 300 ]; then
    echo "run-standalone: the window is $width x $height pixels, too small for the 876 x 300 panel" >&2
    failed=1
fi
run_once window-closed close_window || failed=1

# The desktop at a scale of 2, on a private display so that the settings published there reach
# no other test. The framework sizes a window in physical pixels as its size in logical ones
# times its display's scale: twice the size at scale 1, so the panel shows at 1752 x 600.
start_private_display scaled 2560x1600x24
start_holder hold-scaled.log 2
window_size=
run_once scaled interrupt || failed=1
if [ "${window_size:-}" != "$((width * 2)) $((height * 2))" ]; then
    size=${window_size:-unknown}
    echo "run-standalone: at a desktop scale of 2 the window is ${size/ / x } pixels;" \
         "want $((width * 2)) x $((height * 2)), twice its $width x $height at scale 1" >&2
    failed=1
fi

# The window always opens inside the screen, its title bar and resizing corner within reach:
# run_inside <name> <Xvfb screen> <scale> <panel size kept by the window> <window place kept by the app>
run_inside() {
    local name=$1 screen=$2 scale=$3 panel_size=$4 place=$5 x y w h sw sh
    start_private_display "$name" "$screen"
    start_holder "hold-$name.log" "$scale"
    mkdir -p "$HOME/KVOR"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="windowSize" val="%s"/>\n</PROPERTIES>\n' \
        "$panel_size" >"$HOME/KVOR/Vimbrel2.settings"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="windowX" val="%s"/>\n  <VALUE name="windowY" val="%s"/>\n</PROPERTIES>\n' \
        ${place} >"$HOME/.config/$title.settings"

    local place_line=""
    run_inside_measure() {
        place_line=$("$x_window" size "$title" 5 | sed -n 's/^x-window: at //p')
        interrupt "$1"
    }
    run_once "$name" run_inside_measure || return 1
    # "<x> <y> on a screen of <width> <height>"
    read -r x y _ _ _ _ sw sh <<<"$place_line"
    read -r w h <<<"$window_size"
    printf 'run-standalone: %s: window at %s, %s, on a screen of %s x %s\n' "$name" "$x" "$y" "$sw" "$sh"
    if ! [[ "$x $y $w $h $sw $sh" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] ||
        [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$sw" ] || [ $((y + h)) -gt "$sh" ]; then
        echo "run-standalone: $name: the window (${w} x ${h} at ${x:-?}, ${y:-?}) is not inside the" \
             "${sw:-?} x ${sh:-?} screen" >&2
        return 1
    fi
}

# At a desktop scale of 2 on a screen too narrow for the panel at 100 %, with a place kept
# far off the screen; and at 100 % with the panel kept at 200 %, too large for the screen.
run_inside small-scaled 1600x900x24 2 1.0 "5000 5000" || failed=1
run_inside large-panel 1024x600x24 1 2.0 "-3000 700" || failed=1

[ "$failed" -eq 0 ] && echo "run-standalone: done"
exit "$failed"
