#!/bin/sh
# Runs a 32-bit x86 program for CTest: directly where the kernel runs such
# programs, under qemu-i386's user-mode emulation where it does not (some
# virtual machines leave out 32-bit support).
if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    exec "$@"
fi
exec qemu-i386 "$@"
