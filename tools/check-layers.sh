#!/usr/bin/env bash
# Fails, naming each file:line, when an include line runs against the layers of the house:
#   common/ and platform/ include neither core/ nor console/;
#   core/ never includes console/, and the core's unit/ and layout/ never include its manager/ (the manager
#   holds the units and layouts; they reach its product table and services through model/productlookup.h and
#   layout/scenehost.h);
#   console/widgets/ includes none of console/window/, console/editing/, console/control/;
#   console/editing/ and console/control/ never include console/window/, except the lines allowed below.
# It also fails on a quoted include that does not name its folder: under src/ and tests/ every project header
# is named from its root ("core/unit/qxidev.h", "support/fakeunit.h"); only the designer forms' generated
# headers (ui_*.h) and moc output (*.moc) have bare names, and bench/ names its own few headers bare.
# Only tracked files are read (git ls-files), like check-vocabulary.sh.
# An optional argument names the work tree to read (the tests plant a file in a tree of their own).
set -eu
cd "${1:-$(dirname "$0")/..}"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    || { echo "check-layers: not a git work tree, so there are no tracked files to read" >&2; exit 2; }

# file|included path: a dialog that is handed the main window itself and needs its declaration.
# Each line says in a comment above it which dialog it is and why it needs that header.
allowed=(
)

is_allowed() {
    local key="$1|$2" a
    for a in "${allowed[@]+"${allowed[@]}"}"; do
        [ "$a" = "$key" ] && return 0
    done
    return 1
}

# The rule an include breaks, or nothing.
broken_rule() {
    local file="$1" inc="$2"
    case "$file" in
        src/common/*|src/platform/*)
            case "$inc" in core/*|console/*) echo "common and platform include neither core nor console";; esac ;;
        src/core/unit/*|src/core/layout/*)
            case "$inc" in
                console/*) echo "the core never includes the console";;
                core/manager/*) echo "units and layouts never include the manager that holds them";;
            esac ;;
        src/core/*)
            case "$inc" in console/*) echo "the core never includes the console";; esac ;;
        src/console/widgets/*)
            case "$inc" in console/window/*|console/editing/*|console/control/*)
                echo "the shared widgets include none of window, editing and control";; esac ;;
        src/console/editing/*|src/console/control/*)
            case "$inc" in console/window/*)
                is_allowed "$file" "$inc" || echo "the dialogs never include the main window's folder";; esac ;;
    esac
    case "$inc" in
        */*|ui_*.h|*.moc) ;;
        *)
            case "$file" in
                bench/*) [ -f "bench/$inc" ] || echo "a bench includes a header of another folder by its bare name" ;;
                *) echo "an include names its folder from src/ (or tests/ for the test peers and fixtures)" ;;
            esac ;;
    esac
}

found=""
count=0
while IFS= read -r -d '' f; do
    [ -f "$f" ] || continue
    count=$((count + 1))
    while IFS=: read -r line text; do
        inc=$(printf '%s' "$text" | sed -E 's/^[^"]*"([^"]+)".*/\1/')
        rule=$(broken_rule "$f" "$inc")
        [ -n "$rule" ] && found+="$f:$line: #include \"$inc\": $rule"$'\n'
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$f" || true)
done < <(git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp')

if [ -n "$found" ]; then
    echo "check-layers: include lines against the layers:" >&2
    printf '%s' "$found" >&2
    exit 1
fi
echo "check-layers: every include of $count tracked sources names its folder and runs down the layers"
