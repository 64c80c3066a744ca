#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, each in a private network namespace: first the plain
# build, then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer. Any failure or any
# sanitizer finding fails the run.
set -eu
cd "$(dirname "$0")"
tools/install-deps.sh  # the checks below need python3; idempotent, and tools/build.sh calls it again
tools/check-vocabulary.sh  # before any build: both read only the tracked files
tools/check-layers.sh
tools/build.sh
ctest --test-dir build -j"$(nproc)" --output-on-failure

tools/build.sh --sanitized
# strict_string_checks stays off: libxkbcommon-x11 (under the X server tests) passes counted, unterminated
# names to strndup, which that check reports although the read is in bounds.
# Leaks inside Qt's own libraries (the platform plugin's screens) are suppressed; the project's code is not.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=86:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-qt.supp:print_suppressions=0:exitcode=86"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=86"
ctest --test-dir build-asan -j"$(nproc)" --output-on-failure

# Every fuzz target for a few thousand inputs from its seeds (clang and libFuzzer, build-fuzz): a crash, a
# sanitizer report or a broken invariant fails the run.
tools/fuzz.sh
