#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console.
set -eu
cd "$(dirname "$0")"
tools/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "run-console: no display; starting the console under xvfb-run (a virtual screen nobody sees)" >&2
    exec xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/roomdesk "$@"
fi
exec build/bin/roomdesk "$@"
