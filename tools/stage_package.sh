#!/usr/bin/env bash
# Lays out the folder Windows users get, as the zip and the setup program carry it: the executable, the bundled
# dictionary and its word-form files with their notices, Hunspell's licence, the help page and README.txt.
# Usage: stage_package.sh WORDMERE_EXE DICTIONARY_DIR STAGE_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:?usage: stage_package.sh WORDMERE_EXE DICTIONARY_DIR STAGE_DIR}
dictionary=${2:?usage: stage_package.sh WORDMERE_EXE DICTIONARY_DIR STAGE_DIR}
stage=${3:?usage: stage_package.sh WORDMERE_EXE DICTIONARY_DIR STAGE_DIR}
for file in "$exe" "$dictionary/Articles_English_Italian.dat" "$dictionary/FreeDict-eng-ita.txt"; do
  [ -s "$file" ] || { echo "stage_package: no $file (build the native tree first: tools/build.sh native)" >&2; exit 1; }
done

rm -rf "$stage"
mkdir -p "$stage/Articles" "$stage/Help"
cp "$exe" "$stage/wordmere.exe"
cp "$dictionary"/Articles_*.dat "$dictionary"/FreeDict-*.txt "$dictionary"/Forms_*.* "$dictionary"/Notice_Forms_*.txt \
  "$stage/Articles/"
cp "$root/resources/Help.EN.html" "$stage/Help/"
# wordmere.exe carries Hunspell, under the MPL 1.1 / GPL 2 / LGPL 2.1: its notice and licence texts go with it.
cat "$root/third_party/hunspell/license.hunspell" "$root/third_party/hunspell/COPYING.MPL" \
  | sed 's/$/\r/' >"$stage/Hunspell.txt"
# Windows users open it with Notepad: CR LF line ends.
sed 's/$/\r/' "$root/resources/package/README.txt" >"$stage/README.txt"
