#!/usr/bin/env bash
# Sets up what is missing, builds, lays out an installation under build/run and starts the program under Wine,
# in the prefix build/run/prefix, which is kept from run to run (and made anew when Wine changed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
install=$("$root/tools/install.sh")

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start=(wine)
if [ -z "${DISPLAY:-}" ]; then
  # No desktop here: an X display of its own, which a screenshot can show (import -window root shot.png), with
  # Wine's virtual desktop in it, which draws window frames and a taskbar where no window manager runs.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$install/display" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  for _ in $(seq 100); do [ -s "$install/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$install/display")"
  echo "No display was set: Wordmere runs in Wine's desktop in the virtual display $DISPLAY."
  start=(wine explorer /desktop=Wordmere,1024x768)
fi
"$root/tools/wine_prefix.sh" "$install/prefix"
export WINEPREFIX="$install/prefix"
echo "Starting $install/wordmere.exe (File > Exit ends it)."
"${start[@]}" "$install/wordmere.exe"
