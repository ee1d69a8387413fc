#!/usr/bin/env bash
# Checks the Windows zip that tools/package.sh made, as a user would receive it: the executable is 32-bit
# (PE32), carries no debug sections and a version resource naming version 1.4.7, and README.txt has CR LF ends;
# and the setup program beside it (default: Wordmere-1.4.7-setup.exe in the zip's folder): PE32, version 1.4.7.
# Usage: package_check.sh ZIP [SETUP]
set -euo pipefail
zip=${1:?usage: package_check.sh ZIP [SETUP]}
setup=${2:-$(dirname "$zip")/Wordmere-1.4.7-setup.exe}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
folder=$work/Wordmere
exe=$folder/wordmere.exe
failures=0
fail() { echo "package: $*" >&2; failures=$((failures + 1)); }

for file in wordmere.exe README.txt Help/Help.EN.html Articles/Articles_English_Italian.dat \
  Articles/Articles_Italian_English.dat Articles/FreeDict-eng-ita.txt Articles/FreeDict-ita-eng.txt Hunspell.txt \
  Articles/Forms_English.exc Articles/Forms_English.lem Articles/Notice_Forms_English.txt \
  Articles/Forms_Italian.aff Articles/Forms_Italian.dic Articles/Forms_Italian.exc Articles/Notice_Forms_Italian.txt; do
  [ -s "$folder/$file" ] || fail "no $file in the zip"
done

# The word-form files are what the program reads: UTF-8 Hunspell files, and "form base" pairs.
for aff in "$folder"/Articles/Forms_*.aff; do
  [ -e "$aff" ] || continue
  tr -d '\r' <"$aff" | grep -x 'SET UTF-8' >/dev/null || fail "$(basename "$aff") does not declare SET UTF-8"
done
for pair in "English went go" "Italian dissero dire"; do
  read -r language form base <<<"$pair"
  exceptions=$folder/Articles/Forms_$language.exc
  [ -s "$exceptions" ] || continue
  awk 'NF != 2 { bad++ } END { exit bad > 0 }' "$exceptions" || fail "Forms_$language.exc has lines that are not one pair"
  grep -qx "$form $base" "$exceptions" || fail "Forms_$language.exc lacks \"$form $base\""
done
grep -q 'Morph-it!' "$folder/Articles/Notice_Forms_Italian.txt" || fail "Notice_Forms_Italian.txt does not name Morph-it!"
# English's inflections come from WordNet alone: Hunspell's English files would only cost memory.
for file in Forms_English.aff Forms_English.dic; do
  [ ! -e "$folder/Articles/$file" ] || fail "$file is in the zip"
done

# The PE header: "PE\0\0", machine 0x014c (i386), and the optional header's magic 0x10b (PE32, not PE32+).
check_pe32() {
  python3 - "$1" <<'PY' || fail "$(basename "$1") is not a PE32 executable for i386"
import struct, sys
data = open(sys.argv[1], 'rb').read(4096)
pe = struct.unpack_from('<I', data, 0x3c)[0]
assert data[pe:pe + 4] == b'PE\0\0', 'no PE signature'
machine = struct.unpack_from('<H', data, pe + 4)[0]
magic = struct.unpack_from('<H', data, pe + 24)[0]
assert machine == 0x14c and magic == 0x10b, f'machine {machine:#x}, optional header magic {magic:#x}'
PY
}

# The version resource read back from an executable by the resource compiler itself; then the values asked for.
check_version() {
  local exe=$1 rc="$work/$(basename "$1").rc" value
  shift
  i686-w64-mingw32-windres -J coff -O rc -i "$exe" -o "$rc" 2>/dev/null || touch "$rc"
  for value in '"ProductName", "Wordmere"' '"ProductVersion", "1.4.7"' '"FileVersion", "1.4.7"' "$@"; do
    grep -qF "VALUE $value" "$rc" || fail "the version resource of $(basename "$exe") lacks $value"
  done
  grep -q '^ *PRODUCTVERSION 1, *4, *7, *0' "$rc" || fail "the version resource of $(basename "$exe") has no PRODUCTVERSION 1.4.7.0"
}

check_pe32 "$exe"
# The program maps whole dictionary files, so it asks for the 4 GB of addresses 64-bit Windows gives a 32-bit
# process that says it can use them (IMAGE_FILE_LARGE_ADDRESS_AWARE in the file header's characteristics).
python3 - "$exe" <<'PY' || fail "wordmere.exe is not large-address aware"
import struct, sys
data = open(sys.argv[1], 'rb').read(4096)
pe = struct.unpack_from('<I', data, 0x3c)[0]
assert struct.unpack_from('<H', data, pe + 22)[0] & 0x20
PY
sections=$(i686-w64-mingw32-objdump -h "$exe" 2>/dev/null | awk '$1 ~ /^[0-9]+$/ {print $2}' || true)
debug=$(grep '^\.debug' <<<"$sections" || true)
[ -z "$debug" ] || fail "wordmere.exe still has debug sections: $(tr '\n' ' ' <<<"$debug")"
grep -qx '\.rsrc' <<<"$sections" || fail "wordmere.exe has no resource section"

check_version "$exe" '"FileDescription", "Wordmere Talking Dictionary"'

if [ -s "$setup" ]; then
  check_pe32 "$setup"
  check_version "$setup" '"FileDescription", "Wordmere 1.4.7 Setup"'
else
  fail "no setup program $setup"
fi

readme=$folder/README.txt
if [ -s "$readme" ]; then
  lines=$(wc -l <"$readme")
  crlf=$(grep -c $'\r$' "$readme" || true)
  [ "$lines" -eq "$crlf" ] || fail "README.txt: $((lines - crlf)) of $lines lines do not end with CR LF"
  for text in 'Windows Vista or later' '32-bit or 64-bit' 'double-click wordmere.exe' 'Configuration.dat beside wordmere.exe'; do
    grep -qF "$text" "$readme" || fail "README.txt does not say \"$text\""
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "package: $failures problem(s) in $zip and $setup" >&2
  exit 1
fi
echo "package: $(basename "$setup") is a PE32 setup of $(stat -c %s "$setup") bytes, version 1.4.7"
echo "package: $(basename "$zip") holds a PE32 wordmere.exe of $(stat -c %s "$exe") bytes without debug sections, large-address aware, version 1.4.7, and a CR LF README.txt"
