#!/usr/bin/env bash
# Pictures of the real console for a person to look at, taken under a private X server inside a private
# network namespace: the program once with an empty project and once with a fixture project, then every
# screenshot program (build/bin/shot_*). Pictures go to build/screenshots (or $QXI_SHOT_DIR).
#   --check   also fail when a picture is missing or all one colour (ctest runs it so)
set -u
self=$(readlink -f "$0")
root=$(cd "$(dirname "$self")/.." && pwd)
bin=${QXI_BIN_DIR:-$root/build/bin}
out=${QXI_SHOT_DIR:-$root/build/screenshots}
check=0
[ "${1:-}" = --check ] && check=1

if [ "${QXI_NETNS_INSIDE:-}" != 1 ]; then
    exec "$root/tests/netns-run" "$self" "$@"
fi
if [ "${QXI_SHOT_X:-}" != 1 ]; then
    command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is missing (tools/install-deps.sh installs it)" >&2; exit 2; }
    export QXI_SHOT_X=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$self" "$@"
fi

export QT_QPA_PLATFORM=xcb
# Under the sanitized build: the X connection's own libraries (dbus, the accessibility bridge) keep blocks
# that LeakSanitizer reports as leaks; these programs only take pictures, so leaks are not looked at here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$out"
fail=0

# One run of the console from a program folder of its own; $1 picture name, $2 project file or empty,
# $3 "zh" to start with Chinese as the stored language choice.
shoot_console() {
    local name=$1 project=$2 lang=${3:-} dir home log pid i
    dir=$(mktemp -d) home=$(mktemp -d)
    cp "$bin/roomdesk" "$bin/config.xml" "$dir/"
    cp "$bin"/*.qm "$bin"/*.db "$bin/hdcp.xml" "$bin/language.ini" "$dir/" 2>/dev/null
    if [ -n "$project" ]; then mkdir -p "$home/QxiLink" && cp "$project" "$home/QxiLink/plexodesk.qxi"; fi
    if [ "$lang" = zh ]; then mkdir -p "$home/.config/roomdesk" && printf '[General]\nregistered=true\n' >"$home/.config/roomdesk/roomdesk.conf"; fi
    log="$dir/run.log"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_LOGGING_RULES="roomdesk.main=true" "$dir/roomdesk" >"$log" 2>&1 &
    pid=$!
    # Wait (bounded) for the window to be mapped and drawn.
    for i in $(seq 1 100); do
        grep -q "window shown:" "$log" && xdotool search --onlyvisible --name "Telvora Console" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
    import -window root "$out/$name.png" || { echo "screenshots: import failed for $name" >&2; fail=1; }
    kill -TERM "$pid" 2>/dev/null
    for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$dir" "$home"
}

shoot_console console_empty ""
shoot_console console_project "$root/tests/uisupport/screenshot_project.qxi"
shoot_console console_project_zh "$root/tests/uisupport/screenshot_project.qxi" zh

for shot in "$bin"/shot_*; do
    [ -x "$shot" ] || continue
    QXI_SHOT_DIR="$out" timeout 120 "$shot" || { echo "screenshots: $(basename "$shot") failed" >&2; fail=1; }
done

if [ $check = 1 ]; then
    for need in console_empty console_project console_project_zh; do
        [ -s "$out/$need.png" ] || { echo "screenshots: $need.png is missing" >&2; fail=1; }
    done
    for png in "$out"/*.png; do
        [ -e "$png" ] || continue
        colours=$(convert "$png" -format %k info: 2>/dev/null || echo 0)
        if [ "${colours:-0}" -le 1 ]; then echo "screenshots: $(basename "$png") is all one colour" >&2; fail=1; fi
    done
fi
echo "screenshots: pictures in $out"
exit $fail
