#!/usr/bin/env bash
# Prints the start-up and keystroke times and the committed memory of the real program under Wine on the English-German FreeDict data beside the bundled English-Italian.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# setup.sh installs the English-German FreeDict packages as well.
"$root/tools/setup.sh"
"$root/tools/build.sh" native >/dev/null
"$root/tools/build.sh" x86_64 >/dev/null

articles="$root/build/measure/Articles"
mkdir -p "$articles"
compiler="$root/build/native/tools/article_compiler"
[ -s "$articles/Articles_English_German.dat" ] ||
  "$compiler" --dictd /usr/share/dictd/freedict-eng-deu "$articles/Articles_English_German.dat" 2>/dev/null
[ -s "$articles/Articles_German_English.dat" ] ||
  "$compiler" --dictd /usr/share/dictd/freedict-deu-eng "$articles/Articles_German_English.dat" 2>/dev/null
# German's word forms beside the pair, as its language pack carries them, so that captures on its tab are measured.
[ -s "$articles/Forms_German.exc" ] || "$root/tools/word_form_files.sh" German de_DE "$articles" >/dev/null
ls -l "$articles"

state="$root/build/measure/wine"
session="$root/tests/wine_session.sh"
"$session" start "$state" >/dev/null
trap '"$session" stop "$state" >/dev/null' EXIT
WORDMERE_MEASURE_ARTICLES="Z:$articles" WORDMERE_MEASURE_LANGUAGE="English-German FreeDict" \
  "$session" run "$state" "$root/build/x86_64/tests/gui/gui_tests.exe" \
  --gtest_also_run_disabled_tests --gtest_filter='Measure.*' | grep -E 'dictionary|start-up|keystroke|save|capture|large / small|memory'
