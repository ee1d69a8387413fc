#!/usr/bin/env bash
# Takes the README's screenshot: the program under Wine in Wine's own virtual desktop, which draws the window's
# title bar and frame as Windows does, with "house" looked up.
# Usage: tools/screenshot.sh [OUTPUT.png]   (default docs/screenshot.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$root/docs/screenshot.png}
"$root/tools/setup.sh"
"$root/tools/install.sh" >/dev/null

work="$root/build/screenshot"
rm -rf "$work"
mkdir -p "$work"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Nothing leaves the machine: the start and exit notifications go to a local address where nothing listens.
export http_proxy=http://127.0.0.1:9
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
"$root/tools/wine_prefix.sh" "$work/prefix"
export WINEPREFIX="$work/prefix"

wine explorer /desktop=Wordmere,640x480 "$root/build/run/wordmere.exe" >/dev/null 2>&1 &
window=$(xdotool search --sync --name "^Wordmere English" | sed -n 1p)
sleep 3
# The whole window, frame included, is an X window of its own inside the desktop's.
eval "$(xdotool getwindowgeometry --shell "$window")"
# The search box lies 116 pixels below the top of the title bar and 61 to the right of the frame's left edge.
xdotool mousemove $((X + 61)) $((Y + 116)) click 1
sleep 0.5
xdotool key --delay 100 ctrl+a BackSpace
xdotool type --delay 150 "house"
# Move the pointer off the window and let every part repaint before the picture is taken.
xdotool mousemove 600 400
sleep 3
mkdir -p "$(dirname "$output")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "Screenshot written to $output"
