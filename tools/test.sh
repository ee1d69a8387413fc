#!/usr/bin/env bash
# Sets up what is missing, builds every tree and runs every test: native unit tests, then the program under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"

"$root/tools/build.sh" native
ctest --test-dir "$root/build/native" --output-on-failure

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a while.
"$root/tools/sanitize.sh"
"$root/tools/fuzz.sh" "${WORDMERE_FUZZ_SECONDS:-12}"

# The Windows zip and setup program from the 32-bit release build, checked as users receive them.
packages=$("$root/tools/package.sh")
mapfile -t packages <<<"$packages"
"$root/tests/package_check.sh" "${packages[@]}"

# The program under Wine: the 64-bit build, then the 32-bit one users get, each with a fresh prefix of its own.
"$root/tools/build.sh" x86_64
ctest --test-dir "$root/build/x86_64" --output-on-failure
if reason=$("$root/tools/can_run_32bit.sh" 2>&1); then
  ctest --test-dir "$root/build/i686" --output-on-failure
else
  echo "SKIPPED: the GUI tests of the 32-bit build, since this machine's kernel cannot start 32-bit programs ($reason)."
fi
