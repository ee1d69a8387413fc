#!/usr/bin/env bash
# Sets up what is missing, builds every tree and runs every test: native unit tests, then the program under Wine.
# Each part ends with a line saying how long it took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

part() {  # NAME COMMAND...: runs the command, then says how long it took
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
}

part setup "$root/tools/setup.sh"

part "native build" "$root/tools/build.sh" native
part "native tests" ctest --test-dir "$root/build/native" --output-on-failure

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a while.
part sanitizers "$root/tools/sanitize.sh"
part fuzzing "$root/tools/fuzz.sh" "${WORDMERE_FUZZ_SECONDS:-12}"

# The Windows zip and setup program from the 32-bit release build, checked as users receive them.
start=$SECONDS
packages=$("$root/tools/package.sh")
mapfile -t packages <<<"$packages"
"$root/tests/package_check.sh" "${packages[@]}"
echo "== 32-bit build and packages: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"

# The program under Wine: the 64-bit build and the 32-bit one users get, side by side, each in Wine sessions of
# its own (tools/gui_tests.sh).
part "64-bit build" "$root/tools/build.sh" x86_64
suites=("x86_64=$root/build/x86_64")
if reason=$("$root/tools/can_run_32bit.sh" 2>&1); then
  suites+=("i686=$root/build/i686")
else
  echo "SKIPPED: the GUI tests of the 32-bit build, since this machine's kernel cannot start 32-bit programs ($reason)."
fi
part "GUI tests" "$root/tools/gui_tests.sh" "${suites[@]}"
