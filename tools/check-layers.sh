#!/usr/bin/env bash
# Fails, naming each file:line, when an include runs against the layers of the house, directly or through the
# headers it pulls in. tools/check-layers.py holds the rules and says how it resolves names; this stays the one
# name to run it by. An optional argument names the work tree to read.
set -eu
command -v python3 >/dev/null 2>&1 \
    || { echo "check-layers: python3 is missing (tools/install-deps.sh installs it)" >&2; exit 2; }
exec python3 "$(dirname "$0")/check-layers.py" "$@"
