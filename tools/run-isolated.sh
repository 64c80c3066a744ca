#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console inside the test bed's private network namespace
# (tests/netns-run: only lo and test interfaces, so discovery and unit connections never leave this machine).
# Unlike a test, the run keeps the operator's work: its home (the per-user project in QxiLink/, the settings
# in .config/) is build/isolated-home, made when missing and never deleted; the next isolated run finds it
# again. Arguments go to the program.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
home="$PWD/build/isolated-home"
mkdir -p "$home"

# The X connection is a socket file of the real file system, so it works from the namespace (a display over
# TCP, such as ssh's forwarding, does not). Its cookie is looked up under HOME, which the namespace changes.
if [ -n "${DISPLAY:-}" ]; then
    export XAUTHORITY="${XAUTHORITY:-$HOME/.Xauthority}"
    : "${QT_QPA_PLATFORM:=xcb}"; export QT_QPA_PLATFORM
    run=(build/bin/roomdesk "$@")
elif [ -n "${QT_QPA_PLATFORM:-}" ]; then
    run=(build/bin/roomdesk "$@")
else
    echo "run-isolated: no display; starting the console under xvfb-run (a virtual screen nobody sees)" >&2
    export QT_QPA_PLATFORM=xcb
    run=(xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/roomdesk "$@")
fi

# Said however the run ends, also after Ctrl-C.
trap 'echo "run-isolated: the project and settings of this run are in $home" >&2' EXIT
QXI_NETNS_HOME="$home" tests/netns-run "${run[@]}"
