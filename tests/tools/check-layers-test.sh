#!/usr/bin/env bash
# The layer check against a small tree of its own: a clean tree passes, and every planted include that runs
# against the layers fails the check with its file, line and include named.
set -eu
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant() { # tree file line...
    mkdir -p "$1/$(dirname "$2")"
    printf '%s\n' "${@:3}" > "$1/$2"
}
fresh_tree() {
    local t="$work/tree$1"
    rm -rf "$t"; mkdir -p "$t"
    git -C "$t" init -q
    plant "$t" src/common/paths.h '#pragma once' '#include <QString>'
    plant "$t" src/core/unit/qxidev.h '#pragma once' '#include "common/paths.h"'
    plant "$t" src/console/widgets/uihelpers.h '#pragma once' '#include "core/unit/qxidev.h"'
    plant "$t" src/console/editing/dlggroup.cpp '#include "console/editing/dlggroup.h"' '#include "ui_dlggroup.h"' \
        '#include "console/widgets/uihelpers.h"'
    plant "$t" src/console/window/mainwindow.cpp '#include "console/editing/dlggroup.h"'
    plant "$t" tests/core/tst_qxidev.cpp '#include "core/unit/qxidev.h"' '#include "support/fakeunit.h"' \
        '#include "tst_qxidev.moc"'
    plant "$t" bench/benchclock.h '#pragma once'
    plant "$t" bench/bench_x.cpp '#include "benchclock.h"' '#include "support/applyrig.h"'
    echo "$t"
}
add_all() { git -C "$1" add -A; }

t=$(fresh_tree 0); add_all "$t"
"$script" "$t" >/dev/null || { echo "FAIL: a clean tree was refused"; exit 1; }

# file | line planted at the end | what the message must name
cases=(
    'src/common/paths.cpp|#include "core/unit/qxidev.h"|src/common/paths.cpp:1: #include "core/unit/qxidev.h"'
    'src/platform/settingsstore.cpp|#include "console/window/mainwindow.h"|src/platform/settingsstore.cpp:1:'
    'src/core/unit/qxidev.cpp|#include "console/widgets/uihelpers.h"|src/core/unit/qxidev.cpp:1:'
    'src/core/layout/qxiscene_apply.cpp|#include "core/manager/qxidevmgr.h"|src/core/layout/qxiscene_apply.cpp:1:'
    'src/core/unit/qxidev.cpp|#include "core/manager/producttable.h"|src/core/unit/qxidev.cpp:1: #include "core/manager/producttable.h": units and layouts'
    'src/console/widgets/devicecard.cpp|#include "console/control/dlgdevedit.h"|src/console/widgets/devicecard.cpp:1:'
    'src/console/control/dlgsuppressor.cpp|#include "console/window/mainwindow.h"|src/console/control/dlgsuppressor.cpp:1:'
    'src/console/editing/dlggroup.cpp|#  include "console/window/unitactions.h"|src/console/editing/dlggroup.cpp:4:'
    'src/core/layout/qxiscene.cpp|#include "qxidevmgr.h"|src/core/layout/qxiscene.cpp:1: #include "qxidevmgr.h"'
    'tests/core/tst_x.cpp|#include "fakeunit.h"|tests/core/tst_x.cpp:1:'
    'bench/bench_y.cpp|#include "applyrig.h"|bench/bench_y.cpp:1:'
)
n=0
for c in "${cases[@]}"; do
    IFS='|' read -r file line expect <<<"$c"
    n=$((n + 1))
    t=$(fresh_tree "$n")
    if [ -f "$t/$file" ]; then printf '%s\n' "$line" >> "$t/$file"; else plant "$t" "$file" "$line"; fi
    add_all "$t"
    if out=$("$script" "$t" 2>&1); then
        echo "FAIL: $file with '$line' passed the check"; exit 1
    fi
    case "$out" in
        *"$expect"*) ;;
        *) echo "FAIL: $file with '$line': the message does not name '$expect':"; echo "$out"; exit 1 ;;
    esac
done

# A planted file that git does not track is not read, like the vocabulary check.
t=$(fresh_tree u); add_all "$t"
plant "$t" src/core/unit/untracked.cpp '#include "console/window/mainwindow.h"'
"$script" "$t" >/dev/null || { echo "FAIL: an untracked file was read"; exit 1; }
echo "check-layers-test: ${#cases[@]} planted includes refused, the clean tree passed"
