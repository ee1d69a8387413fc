#!/usr/bin/env bash
# Answers whether this machine's kernel starts 32-bit x86 programs, by starting one: a few instructions that
# exit with code 42, assembled and linked here. Some kernels are built or booted without 32-bit support, and
# then Wine's 32-bit half cannot run either. Exit status 0: it ran; 1: it did not (the reason on stderr).
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/probe.s" <<'ASM'
    .globl _start
    .text
_start:
    movl $1, %eax
    movl $42, %ebx
    int $0x80
ASM
as --32 -o "$work/probe.o" "$work/probe.s"
ld -m elf_i386 -o "$work/probe" "$work/probe.o"

status=0
# Through bash's exec: timeout's own start would hand a file the kernel refuses to /bin/sh as a script.
timeout 10 bash -c 'exec "$0"' "$work/probe" 2>"$work/error" || status=$?
[ "$status" -eq 42 ] && exit 0
echo "a 32-bit program did not start (exit status $status): $(head -n 1 "$work/error" | sed "s|^.*: ||")" >&2
exit 1
