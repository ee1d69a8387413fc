#!/usr/bin/env bash
# Checks tools/gui_tests.sh without Wine: two stand-in suites whose ctest writes lines slowly and waits for the
# other to have started (so they must run at once), one of them failing.
# Usage: gui_tests_runner_test.sh PATH_TO_gui_tests.sh
set -euo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The stand-in ctest: records its arguments, writes five lines a tenth of a second apart around waiting for the
# other suite's start, and exits with the status in its tree's "status" file.
cat >"$work/ctest" <<'EOF'
#!/usr/bin/env bash
dir=$2
echo "$*" >"$dir/arguments"
touch "$dir/started"
other=$(cat "$dir/other")
for i in 1 2 3 4 5; do
  echo "$(basename "$dir") line $i"
  sleep 0.1
  [ "$i" = 2 ] && for _ in $(seq 100); do [ -e "$other/started" ] && break; sleep 0.1; done
done
[ -e "$other/started" ] || echo "$(basename "$dir") ran alone"
exit "$(cat "$dir/status")"
EOF
chmod +x "$work/ctest"

suite() {  # NAME STATUS LANES
  mkdir -p "$work/$1/wine"
  echo "$2" >"$work/$1/status"
  local ids=""
  for ((n = 0; n < $3; n++)); do ids+="${ids:+, }{\"id\": \"$n\", \"slots\": 1}"; done
  echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"wine\": [$ids]}]}" >"$work/$1/wine/lanes.json"
}

run() {  # expected-status, then NAME=DIR arguments
  local expected=$1 status=0
  shift
  rm -f "$work"/*/started
  WORDMERE_CTEST="$work/ctest" "$runner" "$@" >"$work/output" 2>&1 || status=$?
  if [ "$expected" = 0 ] && [ "$status" != 0 ]; then fail "exit status $status, expected 0"; fi
  if [ "$expected" != 0 ] && [ "$status" = 0 ]; then fail "exit status 0 for a failed suite"; fi
}

# The lines of one suite between its header and its end, in order and with nothing else among them.
block_of() {
  sed -n "/^===== GUI tests of the $1 build /,/^===== end of the GUI tests of the $1 build/p" "$work/output"
}
check_block() {  # NAME DIR-NAME OUTCOME
  local block header
  block=$(block_of "$1")
  header=${block%%$'\n'*}
  [[ $header == *"$3"* ]] || fail "the header of $1 does not say $3: $header"
  [ "$(echo "$block" | sed '1d;$d')" = "$(printf '%s line %s\n' "$2" 1 "$2" 2 "$2" 3 "$2" 4 "$2" 5)" ] ||
    fail "the log of $1 is not whole and alone under its header: $block"
}

suite a 0 2
suite b 8 3
echo "$work/b" >"$work/a/other"
echo "$work/a" >"$work/b/other"

run 1 x86_64="$work/a" i686="$work/b"
check_block x86_64 a passed
check_block i686 b "FAILED (exit status 8)"
grep -qx "FAILED: the GUI tests of the i686 build; log: $work/b/Testing/gui-tests.log" "$work/output" ||
  fail "no line names the failed suite and its log"
grep -q "FAILED: the GUI tests of the x86_64 build" "$work/output" && fail "the passing suite is named as failed"
grep -q "ran alone" "$work/output" && fail "the suites did not run at once"
[ "$(cat "$work/a/arguments")" = "--test-dir $work/a -j 2 --resource-spec-file $work/a/wine/lanes.json --output-on-failure" ] ||
  fail "ctest's arguments for a: $(cat "$work/a/arguments")"
grep -q -- "-j 3 " "$work/b/arguments" || fail "b's three lanes were not three tests at once: $(cat "$work/b/arguments")"

echo 0 >"$work/b/status"
WORDMERE_GUI_JOBS=1 run 0 x86_64="$work/a" i686="$work/b"
check_block i686 b passed
grep -q "^FAILED" "$work/output" && fail "a FAILED line when both passed"
grep -q -- "-j 1 " "$work/a/arguments" || fail "WORDMERE_GUI_JOBS was not heeded: $(cat "$work/a/arguments")"

if [ "$failures" -ne 0 ]; then
  echo "--- the runner's output:"
  cat "$work/output"
  exit 1
fi
echo "gui_tests.sh: suites at once, logs whole under their headers, failures named and fatal"
