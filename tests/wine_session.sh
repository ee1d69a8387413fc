#!/usr/bin/env bash
# The X displays, Wine prefixes and print servers of the tests that run under Wine: start, run a program in one, stop.
# Usage: wine_session.sh start STATE_DIR [LANES]   or   wine_session.sh stop STATE_DIR
#        wine_session.sh run STATE_DIR PROGRAM [ARGS...]
# A lane is a session of its own: an Xvfb display, a Wine prefix (one wineserver, desktop, clipboard, hotkey
# table, notification area, registry) and a CUPS server, in STATE_DIR/lane-N. Tests in different lanes share
# none of that and can run at once; tests in one lane run one at a time. CTest hands each test a lane through
# its resource allocation (the "wine" resource of STATE_DIR/lanes.json); without one, the test takes lane 0.
set -euo pipefail
command=$1
state=$2
shift 2

export WINEDEBUG=-all
# Without these Wine offers to install Mono and Gecko, and a dialog would wait for an answer.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
print_server="$(dirname "$0")/print_server.sh"

# Wine finds printers through libcups, which asks the server named here: the lane's own, never the machine's.
use_print_server() {
  export CUPS_SERVER="$1/print/no-server.sock"
  if [ -s "$1/print/server" ]; then CUPS_SERVER=$(cat "$1/print/server"); fi
}

stop_lane() {
  local lane=$1
  if [ -d "$lane/prefix" ]; then WINEPREFIX="$lane/prefix" wineserver -k 2>/dev/null || true; fi
  if [ -f "$lane/xvfb.pid" ]; then
    kill "$(cat "$lane/xvfb.pid")" 2>/dev/null || true
    rm -f "$lane/xvfb.pid"
  fi
  "$print_server" stop "$lane/print" >/dev/null
}

stop_all() {
  local lane
  for lane in "$state"/lane-*; do
    [ -d "$lane" ] && stop_lane "$lane"
  done
  return 0
}

start_lane() {
  local lane=$1
  mkdir -p "$lane"
  rm -rf "$lane/prefix" "$lane/display"
  export WINEPREFIX="$lane/prefix"
  # Xvfb picks a free display itself and writes its number to the descriptor.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$lane/display" >/dev/null 2>&1 &
  echo $! >"$lane/xvfb.pid"
  for _ in $(seq 100); do [ -s "$lane/display" ] && break; sleep 0.1; done
  [ -s "$lane/display" ] || { echo "Xvfb did not start for $lane" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$lane/display")"
  "$print_server" start "$lane/print" >/dev/null
  use_print_server "$lane"
  wine wineboot -i >/dev/null 2>&1
  wineserver -w
  echo "$(basename "$lane"): Wine prefix ready on display $DISPLAY, print server at $CUPS_SERVER"
}

case $command in
start)
  lanes=${1:-1}
  stop_all
  rm -rf "$state"/lane-*
  mkdir -p "$state"
  # The lanes come up side by side: most of a prefix's making is waiting.
  pids=()
  for ((n = 0; n < lanes; n++)); do
    start_lane "$state/lane-$n" &
    pids+=($!)
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  if [ "$status" -ne 0 ]; then
    stop_all
    echo "a Wine session did not start" >&2
    exit 1
  fi
  ;;
run)
  # CTest names the lane it allotted as "id:N,slots:1".
  allotted=${CTEST_RESOURCE_GROUP_0_WINE:-}
  number=0
  if [[ $allotted =~ ^id:([0-9]+), ]]; then number=${BASH_REMATCH[1]}; fi
  lane="$state/lane-$number"
  [ -s "$lane/display" ] || { echo "no Wine session in $lane: run the start step first" >&2; exit 1; }
  export WINEPREFIX="$lane/prefix"
  export DISPLAY=":$(head -n1 "$lane/display")"
  # The program tells its vendor host when it starts and ends. Tests send nothing off this machine:
  # the internet library goes through a proxy address where nothing listens, unless a test runs its own.
  export http_proxy=http://127.0.0.1:9
  use_print_server "$lane"
  # The print tests drive the lane's own server; Wine hands this on to the test program's environment.
  export WORDMERE_PRINT_STATE="$lane/print"
  # One test at a time in a lane, even when CTest runs several without allotting lanes (no resource file):
  # they then wait their turn instead of sharing a desktop. -o: the lock stays with flock, not with Wine's
  # server, which a test may start and which outlives it.
  exec flock -o "$lane/lock" wine "$@"
  ;;
stop)
  stop_all
  echo "Wine sessions stopped"
  ;;
*)
  echo "usage: $0 start STATE_DIR [LANES] | stop STATE_DIR | run STATE_DIR PROGRAM [ARGS...]" >&2
  exit 2
  ;;
esac
