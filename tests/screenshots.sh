#!/usr/bin/env bash
# Pictures of the real console for a person to look at, taken under a private X server inside a private
# network namespace: the program with an empty project, with a fixture project (in English and Chinese) and
# with the sample project examples/sample-site.qxi on its stage wall's layouts, then every screenshot
# program (build/bin/shot_*). Pictures go to build/screenshots (or $QXI_SHOT_DIR).
#   --check   also fail when a picture is missing or all one colour (ctest runs it so)
#   --docs    also write the README's picture, docs/main-window.png (the sample shot, 960 px wide)
set -u
self=$(readlink -f "$0")
root=$(cd "$(dirname "$self")/.." && pwd)
bin=${QXI_BIN_DIR:-$root/build/bin}
out=${QXI_SHOT_DIR:-$root/build/screenshots}
check=0
docs=0
for arg in "$@"; do
    case $arg in
    --check) check=1 ;;
    --docs) docs=1 ;;
    *) echo "usage: $0 [--check] [--docs]" >&2; exit 2 ;;
    esac
done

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

# The console asks for a maximised window, but with no window manager on this X server nobody acts on that:
# the window would stay at its size hint (1176 x 683 here) in the top left corner, with the black root
# window around it. -geometry gives it the screen's size before its first frame, as a window manager would.
screen=$(xdpyinfo | awk '/dimensions:/ { print $2; exit }')
[ -n "$screen" ] || { echo "screenshots: cannot read the X screen's size" >&2; exit 2; }

# Waits (bounded) until the screen differs from the picture $1, then until it holds still; leaves the last
# picture in $2. Fails when nothing changed.
wait_for_change() {
    local before=$1 now=$2 last i diff
    last=$(mktemp --suffix=.png)
    for i in $(seq 1 50); do
        import -window root "$now"
        diff=$(compare -metric AE "$before" "$now" null: 2>&1) || true
        [ "${diff%% *}" != 0 ] && break
        sleep 0.1
    done
    if [ "${diff%% *}" = 0 ]; then rm -f "$last"; return 1; fi
    for i in $(seq 1 30); do
        sleep 0.1
        cp "$now" "$last"
        import -window root "$now"
        diff=$(compare -metric AE "$last" "$now" null: 2>&1) || true
        [ "${diff%% *}" = 0 ] && break
    done
    rm -f "$last"
}

# From the start page to the sample's wall: a click on the group tree's top row ("All Groups") gives the tree
# the keyboard; Down Down reaches the group "Auditorium", Right opens it, Down picks its wall "Stage" (the
# middle pane shows the wall's layouts) and Right opens the wall's RX in the tree. The pointer then leaves
# for the screen's corner, so that no hover shows in the picture.
open_stage_wall() {
    local win=$1
    xdotool mousemove --window "$win" 80 134 click 1
    xdotool key Down Down Right Down Right
    xdotool mousemove "$((${screen%x*} - 1))" "$((${screen#*x} - 1))"
}

# One run of the console from a program folder of its own; $1 picture name, $2 project file or empty,
# $3 "zh" to start with Chinese as the stored language choice, $4 a step to take in the window first.
shoot_console() {
    local name=$1 project=$2 lang=${3:-} step=${4:-} dir home log pid win i
    dir=$(mktemp -d) home=$(mktemp -d)
    cp "$bin/roomdesk" "$bin/config.xml" "$dir/"
    cp "$bin"/*.qm "$bin"/*.db "$bin/hdcp.xml" "$bin/language.ini" "$dir/" 2>/dev/null
    if [ -n "$project" ]; then mkdir -p "$home/QxiLink" && cp "$project" "$home/QxiLink/plexodesk.qxi"; fi
    if [ "$lang" = zh ]; then mkdir -p "$home/.config/roomdesk" && printf '[General]\nregistered=true\n' >"$home/.config/roomdesk/roomdesk.conf"; fi
    log="$dir/run.log"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_LOGGING_RULES="roomdesk.console.main=true" \
        "$dir/roomdesk" -geometry "$screen+0+0" >"$log" 2>&1 &
    pid=$!
    # Wait (bounded) for the window to be mapped and its first frame drawn.
    win=
    for i in $(seq 1 100); do
        if grep -q "first paint after" "$log"; then
            win=$(xdotool search --onlyvisible --name "Telvora Console" 2>/dev/null | head -n 1)
            [ -n "$win" ] && break
        fi
        sleep 0.1
    done
    sleep 1
    if [ -z "$win" ]; then
        echo "screenshots: no window for $name" >&2; fail=1
    elif [ -n "$step" ]; then
        import -window root "$dir/before.png"
        "$step" "$win"
        wait_for_change "$dir/before.png" "$out/$name.png" || { echo "screenshots: $step changed nothing for $name" >&2; fail=1; }
    else
        import -window root "$out/$name.png" || { echo "screenshots: import failed for $name" >&2; fail=1; }
    fi
    kill -TERM "$pid" 2>/dev/null
    for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$dir" "$home"
}

shoot_console console_empty ""
shoot_console console_project "$root/tests/uisupport/screenshot_project.qxi"
shoot_console console_project_zh "$root/tests/uisupport/screenshot_project.qxi" zh
shoot_console console_sample "$root/examples/sample-site.qxi" "" open_stage_wall

for shot in "$bin"/shot_*; do
    [ -x "$shot" ] || continue
    QXI_SHOT_DIR="$out" timeout 120 "$shot" || { echo "screenshots: $(basename "$shot") failed" >&2; fail=1; }
done

if [ $check = 1 ]; then
    for need in console_empty console_project console_project_zh console_sample; do
        [ -s "$out/$need.png" ] || { echo "screenshots: $need.png is missing" >&2; fail=1; }
    done
    for png in "$out"/*.png; do
        [ -e "$png" ] || continue
        colours=$(convert "$png" -format %k info: 2>/dev/null || echo 0)
        if [ "${colours:-0}" -le 1 ]; then echo "screenshots: $(basename "$png") is all one colour" >&2; fail=1; fi
    done
fi
if [ $docs = 1 ]; then
    if [ -s "$out/console_sample.png" ]; then
        mkdir -p "$root/docs"
        convert "$out/console_sample.png" -resize 960x -strip "$root/docs/main-window.png" \
            && echo "screenshots: wrote $root/docs/main-window.png" \
            || { echo "screenshots: cannot write docs/main-window.png" >&2; fail=1; }
    else
        echo "screenshots: no console_sample.png, docs/main-window.png left as it was" >&2; fail=1
    fi
fi
echo "screenshots: pictures in $out"
exit $fail
