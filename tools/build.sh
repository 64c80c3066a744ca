#!/usr/bin/env bash
# Configures and builds everything: ./build (plain, the default) and, with --sanitized, ./build-asan
# (AddressSanitizer and UndefinedBehaviorSanitizer, same sources, same tests).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs="${QXI_BUILD_JOBS:-$(nproc)}"
if [ "${1:-}" = "--sanitized" ]; then
    san="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san"
    cmake --build build-asan -j"$jobs"
else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$jobs"
fi
