#!/usr/bin/env bash
# Makes the portable zip for Windows users from the 32-bit release build: build/Wordmere-1.4.7-win32.zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" >&2
"$root/tools/build.sh" native >/dev/null
"$root/tools/build.sh" i686 >/dev/null

stage="$root/build/package/Wordmere"
rm -rf "$root/build/package"
mkdir -p "$stage/Articles" "$stage/Help"
cp "$root/build/i686/wordmere.exe" "$stage/"
cp "$root"/build/native/dictionary/Articles_*.dat "$root"/build/native/dictionary/FreeDict-*.txt \
  "$root"/build/native/dictionary/Forms_*.* "$root"/build/native/dictionary/Notice_Forms_*.txt "$stage/Articles/"
cp "$root/resources/Help.EN.html" "$stage/Help/"
# wordmere.exe carries Hunspell, under the MPL 1.1 / GPL 2 / LGPL 2.1: its notice and licence texts go with it.
cat "$root/third_party/hunspell/src/hunspell/license.hunspell" "$root/third_party/hunspell/COPYING.MPL" \
  | sed 's/$/\r/' >"$stage/Hunspell.txt"
# Windows users open it with Notepad: CR LF line ends.
sed 's/$/\r/' "$root/resources/package/README.txt" >"$stage/README.txt"

zip="$root/build/Wordmere-1.4.7-win32.zip"
rm -f "$zip"
(cd "$root/build/package" && cmake -E tar cf "$zip" --format=zip Wordmere)
echo "$zip"
