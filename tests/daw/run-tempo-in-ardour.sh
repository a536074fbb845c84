#!/usr/bin/env bash
# The built VST3 in a session of Debian's Ardour, headless, following the session's tempo: a click
# at the start of a 96 BPM session comes back at the 96 BPM spacing right after the plug-in is
# inserted and after the session is reopened in a new process, and at the 140 BPM spacing once
# the session's tempo is changed to 140 (tempo-session.lua says what it compares).
#
#   tests/daw/run-tempo-in-ardour.sh <built VST3 bundle folder> <scratch folder>
#
# Ardour 7 (Debian 12) or Ardour 8 (Debian 13), whichever is installed, the newer first. The
# scratch folder is emptied first. Exits 77 (ctest: skipped) when neither is installed.
set -euo pipefail

usage="usage: run-tempo-in-ardour.sh <bundle folder> <scratch folder>"
here=$(cd "$(dirname "$0")" && pwd)
bundle=$(cd "${1:?$usage}" && pwd)
work=${2:?$usage}

# The Lua interpreter, the VST3 scanner and the folder names of the Ardour installed.
ardour_lua="" ardour_name=""
for version in 8 7; do
    if command -v "ardour$version-lua" >/dev/null 2>&1 && [ -x "/usr/lib/ardour$version/ardour-vst3-scanner" ]; then
        ardour_lua="ardour$version-lua" ardour_name="ardour$version"
        break
    fi
done
if [ -z "$ardour_lua" ]; then
    echo "run-tempo-in-ardour: skipped, Ardour is not installed (apt-get install --no-install-recommends ardour)"
    exit 77
fi
ardour_lib=/usr/lib/$ardour_name
scanner=$ardour_lib/ardour-vst3-scanner
echo "run-tempo-in-ardour: $ardour_lua"

# No user's Ardour settings, plug-in cache or ~/.vst3 is read, and nothing is written outside the
# scratch folder; Ardour looks for plug-ins only in the folder that holds the bundle.
rm -rf "$work"
mkdir -p "$work/home"
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
export VST3_PATH LV2_PATH="$work/none" LADSPA_PATH="$work/none" VST_PATH="$work/none"
VST3_PATH=$(dirname "$bundle")

# The click and the tap go where Ardour looks for a user's own scripts.
mkdir -p "$XDG_CONFIG_HOME/$ardour_name/scripts"
cp "$here/test-click.lua" "$here/test-tap.lua" "$XDG_CONFIG_HOME/$ardour_name/scripts/"

step_seconds=60
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# run_step <name> <last line a complete run prints, or ""> <command...>: runs a step with a time
# limit, prints its output and time; fails when it fails, hangs or stops before its last line.
run_step() {
    local name=$1 done_line=$2 started elapsed status=0
    shift 2
    echo "==> $name"
    started=$(now_ms)
    timeout --kill-after=5 "$step_seconds" "$@" >"$work/$name.log" 2>&1 || status=$?
    cat "$work/$name.log"
    elapsed=$(($(now_ms) - started))
    printf '==> %s took %d.%03d s\n' "$name" $((elapsed / 1000)) $((elapsed % 1000))
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "run-tempo-in-ardour: $name hung and was stopped after $step_seconds s" >&2
        return 1
    elif [ "$status" -ne 0 ]; then
        echo "run-tempo-in-ardour: $name failed (exit status $status)" >&2
        return 1
    elif [ -n "$done_line" ] && ! grep -qx "$done_line" "$work/$name.log"; then
        echo "run-tempo-in-ardour: $name stopped before its end (no \"$done_line\")" >&2
        return 1
    fi
}

# Ardour loads only VST3 plug-ins its scanner has indexed, and ignores an entry stamped (in whole
# seconds) no later than the bundle changed.
while [ -n "$(find "$bundle" -newermt "@$(($(date +%s) - 1))" -print -quit)" ]; do
    sleep 0.2
done
run_step scan "" env LD_LIBRARY_PATH="$ardour_lib" "$scanner" --force "$bundle"
if ! grep -rqs "bundle=\"$bundle\"" "$XDG_CACHE_HOME/$ardour_name/vst"; then
    echo "run-tempo-in-ardour: the scanner wrote no cache entry for $bundle" >&2
    exit 1
fi

run_step create "tempo-session: done" "$ardour_lua" "$here/tempo-session.lua" create "$work/session" "$bundle"
run_step reopen "tempo-session: done" "$ardour_lua" "$here/tempo-session.lua" reopen "$work/session"
echo "run-tempo-in-ardour: every check passed"
