#!/usr/bin/env bash
# Makes what Windows users download from the 32-bit release build: the portable zip
# build/Wordmere-1.4.7-win32.zip and the per-user setup program build/Wordmere-1.4.7-setup.exe beside it.
# Prints both paths, the zip's first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" >&2
"$root/tools/build.sh" native >/dev/null
"$root/tools/build.sh" i686 >/dev/null

rm -rf "$root/build/package"
"$root/tools/stage_package.sh" "$root/build/i686/wordmere.exe" "$root/build/native/dictionary" "$root/build/package/Wordmere"

zip="$root/build/Wordmere-1.4.7-win32.zip"
rm -f "$zip"
(cd "$root/build/package" && cmake -E tar cf "$zip" --format=zip Wordmere)
echo "$zip"
"$root/tools/make_setup.sh" "$root/build/package/Wordmere" "$root/build/Wordmere-1.4.7-setup.exe"
