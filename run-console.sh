#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console.
set -eu
cd "$(dirname "$0")"
tools/build.sh
exec build/bin/roomdesk "$@"
