#!/usr/bin/env bash
# Runs the GUI test suites of one or more build trees side by side, each in its own Wine sessions, and prints
# each suite's log whole, under a header, once that suite has finished, so that their lines never mix.
# Usage: gui_tests.sh NAME=BUILD_DIR [NAME=BUILD_DIR...]     e.g. gui_tests.sh x86_64=build/x86_64 i686=build/i686
# Exit status 0 only if every suite passed; the last lines name each suite that failed and its log.
# WORDMERE_GUI_JOBS: tests at once in each suite (default: the lanes in BUILD_DIR/wine/lanes.json).
# WORDMERE_CTEST: the ctest to run (the check of this script puts a stand-in there).
set -uo pipefail
ctest=${WORDMERE_CTEST:-ctest}
[ $# -gt 0 ] || { echo "usage: $0 NAME=BUILD_DIR..." >&2; exit 2; }

declare -A dir_of log_of started_at
names=()
pids=()
for suite in "$@"; do
  name=${suite%%=*}
  dir=${suite#*=}
  [ "$name" != "$suite" ] && [ -n "$name" ] || { echo "not NAME=BUILD_DIR: $suite" >&2; exit 2; }
  # ctest reads the resource file after changing into the tree: the path must not be relative.
  dir=$(realpath -m "$dir")
  lanes_file="$dir/wine/lanes.json"
  jobs=${WORDMERE_GUI_JOBS:-}
  if [ -z "$jobs" ]; then
    jobs=$(grep -o '"id"' "$lanes_file" 2>/dev/null | wc -l)
    [ "$jobs" -gt 0 ] || jobs=1
  fi
  mkdir -p "$dir/Testing"
  log="$dir/Testing/gui-tests.log"
  dir_of[$name]=$dir
  log_of[$name]=$log
  started_at[$name]=$SECONDS
  echo "GUI tests of the $name build: started, $jobs at once (log: $log)"
  "$ctest" --test-dir "$dir" -j "$jobs" --resource-spec-file "$lanes_file" --output-on-failure >"$log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

declare -A name_of
for i in "${!pids[@]}"; do name_of[${pids[$i]}]=${names[$i]}; done
failed=()
running=("${pids[@]}")
while [ ${#running[@]} -gt 0 ]; do
  finished=""
  wait -n -p finished "${running[@]}"
  status=$?
  remaining=()
  for pid in "${running[@]}"; do [ "$pid" = "$finished" ] || remaining+=("$pid"); done
  running=("${remaining[@]}")
  name=${name_of[$finished]}
  took=$((SECONDS - started_at[$name]))
  if [ "$status" -eq 0 ]; then outcome="passed"; else outcome="FAILED (exit status $status)"; failed+=("$name"); fi
  echo "===== GUI tests of the $name build (${dir_of[$name]}): $outcome in $((took / 60)) min $((took % 60)) s ====="
  cat "${log_of[$name]}"
  echo "===== end of the GUI tests of the $name build: $outcome ====="
done

for name in "${failed[@]}"; do
  echo "FAILED: the GUI tests of the $name build; log: ${log_of[$name]}"
done
[ ${#failed[@]} -eq 0 ]
