#!/usr/bin/env bash
# Makes the per-user setup program from a staged folder (tools/stage_package.sh) with NSIS: a 32-bit setup for
# the 32-bit program users get, a 64-bit one around a 64-bit test build.
# Usage: make_setup.sh STAGE_DIR SETUP_EXE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stage=${1:?usage: make_setup.sh STAGE_DIR SETUP_EXE}
setup=${2:?usage: make_setup.sh STAGE_DIR SETUP_EXE}
command -v makensis >/dev/null || { echo "make_setup: makensis not found (tools/setup.sh installs Debian's nsis)" >&2; exit 1; }
stage=$(cd "$stage" && pwd)
mkdir -p "$(dirname "$setup")"
setup="$(cd "$(dirname "$setup")" && pwd)/$(basename "$setup")"

# The PE header's machine field: 0x8664 for x86-64, else the 32-bit stub.
machine=$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(4096)
print(hex(struct.unpack_from("<H", d, struct.unpack_from("<I", d, 0x3c)[0] + 4)[0]))' "$stage/wordmere.exe")
target=()
[ "$machine" != 0x8664 ] || target=(-DTARGET=amd64-unicode)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The licence page shows one file: both directions' notices, CR LF as the page expects.
for notice in "$stage"/Articles/FreeDict-*.txt; do
  cat "$notice"
  echo
done | sed 's/\r$//; s/$/\r/' >"$work/licence.txt"

makensis -V2 -INPUTCHARSET UTF8 "${target[@]}" -DSTAGE="$stage" -DLICENCE="$work/licence.txt" \
  -DICON="$root/resources/book.ico" -DOUTFILE="$setup" "$root/resources/package/wordmere.nsi" >&2
echo "$setup"
