#!/usr/bin/env bash
# Runs the desktop build under a virtual X server on the software GL renderer.
#   desktop_demo_test.sh screenshot GRIDEATER WORKDIR   the demo's frame 30, checked as a picture
#   desktop_demo_test.sh stats GRIDEATER WORKDIR        2,000 cubes take at most 10 draw calls
set -euo pipefail
mode=$1 binary=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed (scripts/install-deps.sh installs it): skipped"
    exit 77
fi
rm -rf "$work" && mkdir -p "$work"
export LIBGL_ALWAYS_SOFTWARE=1
# Mesa and the X client libraries keep a few allocations until exit; our code's leaks are
# checked by the gtest suites.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

run() {
    xvfb-run -a -s "-screen 0 1280x1024x24" "$binary" --data-dir "$work/data" "$@"
}

case "$mode" in
    screenshot)
        run --scene Scenes/Demo --screenshot "$work/out.png" --frames 30
        python3 "$here/check_screenshot.py" "$work/out.png" 540 960
        ;;
    stats)
        run --scene Scenes/DemoCrowd --screenshot "$work/crowd.png" --frames 20 --stats | tee "$work/stats.txt"
        python3 - "$work/stats.txt" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
found = [(int(a), int(b)) for a, b in re.findall(r"3D pass \d+ draw calls \(max (\d+)\) for (\d+) meshes", text)]
if not found:
    sys.exit("no stats line printed")
worst = max(calls for calls, _ in found)
meshes = max(count for _, count in found)
if meshes < 2000:
    sys.exit(f"only {meshes} meshes drawn, expected the 2,000 cubes and more")
if worst > 10:
    sys.exit(f"3D pass took {worst} draw calls, goal is at most 10")
print(f"3D pass: at most {worst} draw calls for {meshes} meshes")
PY
        ;;
    *)
        echo "unknown mode $mode" >&2
        exit 2
        ;;
esac
