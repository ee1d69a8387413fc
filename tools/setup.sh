#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing when they are all there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=(
  cmake make g++ clang python3 libclang-rt-14-dev googletest libbenchmark-dev zlib1g-dev
  dict-freedict-eng-ita dict-freedict-ita-eng
  dict-freedict-eng-deu dict-freedict-deu-eng
  dict-freedict-eng-srp dict-freedict-srp-eng
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  nsis
  wine wine64 fonts-wine fonts-dejavu-core xvfb xdotool x11-utils imagemagick
  cups-daemon cups-client ghostscript poppler-utils
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
# Another setup running at the same time holds the package lock; wait for it instead of failing.
lock=(-o DPkg::Lock::Timeout=900)

install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  $sudo apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq "${missing[@]}" >/dev/null
}

install_missing "${packages[@]}"

# The program users get is 32-bit, and Wine runs it with its 32-bit half from the i386 architecture. Only
# where the kernel starts 32-bit programs: elsewhere the wine command would pick that half and fail for every
# program, 64-bit ones included.
if "$here/can_run_32bit.sh" 2>/dev/null; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture for Wine's 32-bit half"
    $sudo dpkg --add-architecture i386
  fi
  install_missing wine32:i386
fi
