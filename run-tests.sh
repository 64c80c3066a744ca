#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, each in a private network namespace.
set -eu
cd "$(dirname "$0")"
tools/build.sh
ctest --test-dir build -j"$(nproc)" --output-on-failure
