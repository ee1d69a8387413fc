#!/usr/bin/env bash
# The endurance run: the real program under Wine on the English-German FreeDict data through a long mixed session.
# Prints the memory table and writes docs/endurance.csv and docs/endurance.png.
# Usage: tools/endurance.sh [PERCENT]   100 (the default) is 20,000 keystrokes and every other kind in proportion.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
percent=${1:-100}
"$root/tools/setup.sh"
dpkg-query -W -f='${Status}' dict-freedict-eng-deu 2>/dev/null | grep 'install ok installed' >/dev/null ||
  { sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo; $sudo apt-get install -y -qq dict-freedict-eng-deu dict-freedict-deu-eng >/dev/null; }
"$root/tools/build.sh" native >/dev/null
"$root/tools/build.sh" x86_64 >/dev/null

work="$root/build/endurance"
articles="$work/Articles"
mkdir -p "$articles"
compiler="$root/build/native/tools/article_compiler"
for pair in "English_German eng-deu" "German_English deu-eng"; do
  set -- $pair
  [ -s "$articles/Articles_$1.dat" ] || "$compiler" --dictd "/usr/share/dictd/freedict-$2" "$articles/Articles_$1.dat" 2>/dev/null
done

state="$work/wine"
session="$root/tests/wine_session.sh"
"$session" start "$state" >/dev/null
trap '"$session" stop "$state" >/dev/null' EXIT
status=0
WORDMERE_ENDURANCE_ARTICLES="Z:$articles" WORDMERE_ENDURANCE_PERCENT="$percent" WORDMERE_ENDURANCE_CSV="Z:$root/docs/endurance.csv" \
  "$session" run "$state" "$root/build/x86_64/tests/gui/gui_tests.exe" \
  --gtest_also_run_disabled_tests --gtest_filter='Endurance.DISABLED_FullSession*' | tee "$work/run.log" || status=$?
# The warm-up is 2,000 actions of the full run, in proportion for a smaller one.
python3 "$root/tools/plot_endurance.py" "$root/docs/endurance.csv" $((2000 * percent / 100)) "$root/docs/endurance.png"
echo "plot: docs/endurance.png, samples: docs/endurance.csv"
exit "$status"
