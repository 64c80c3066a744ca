#!/usr/bin/env bash
# The two checks of tools/ (check-layers.sh, check-vocabulary.sh) against a scratch copy of the tracked tree.
# The copy as it is passes both. Each row then plants one line at the end of a file of a fresh copy (a new file
# when there is none) and says which check runs, whether it must pass or fail, and what its message must name.
# Every row runs; the failures are listed together at the end.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
t="$work/tree"
mkdir "$t"

# Only what the checks read: the sources, the CMakeLists (their include roots) and the scripts.
(cd "$root" && git ls-files -z -- CMakeLists.txt src tests bench tools) | (cd "$root" && xargs -0 cp --parents -t "$t")
git -C "$t" init -q
git -C "$t" add -A
git -C "$t" -c user.name=check -c user.email=check@localhost commit -qm tree

# The words the vocabulary check refuses, put together here so that this file does not hold them.
sub="sub"; sub+="system"
part="Par"; part+="t 3.2"
worked="Worked"; worked+=" Example"

# check | outcome (pass, fail, or untracked: planted, never added, must pass) | file | planted line | what the
# message must name... The planted line may hold \n; @LINE@ in a name stands for the line it was planted at.
rows=(
    # The layers, one rule a row.
    'layers|fail|src/common/paths.cpp|#include "core/unit/qxidev.h"|src/common/paths.cpp:@LINE@: #include "core/unit/qxidev.h": common and platform include neither'
    'layers|fail|src/platform/settingsstore.cpp|#include "console/window/mainwindow.h"|src/platform/settingsstore.cpp:@LINE@: #include "console/window/mainwindow.h": common and platform'
    'layers|fail|src/core/unit/qxidev.cpp|#include "console/widgets/uihelpers.h"|src/core/unit/qxidev.cpp:@LINE@: #include "console/widgets/uihelpers.h": the core never includes the console'
    'layers|fail|src/core/layout/qxiscene_apply.cpp|#include "core/manager/qxidevmgr.h"|src/core/layout/qxiscene_apply.cpp:@LINE@: #include "core/manager/qxidevmgr.h": units and layouts'
    'layers|fail|src/core/unit/qxidev.cpp|#include "core/manager/producttable.h"|src/core/unit/qxidev.cpp:@LINE@: #include "core/manager/producttable.h": units and layouts never include the manager'
    'layers|fail|src/console/widgets/devicecard.cpp|#include "console/control/dlgdevedit.h"|src/console/widgets/devicecard.cpp:@LINE@: #include "console/control/dlgdevedit.h": the shared widgets'
    'layers|fail|src/console/control/dlgsuppressor.cpp|#include "console/window/mainwindow.h"|src/console/control/dlgsuppressor.cpp:@LINE@: #include "console/window/mainwindow.h": the dialogs never include'
    'layers|fail|src/console/editing/dlggroup.cpp|#  include "console/window/unitactions.h"|src/console/editing/dlggroup.cpp:@LINE@: #include "console/window/unitactions.h": the dialogs'
    # Names that do not say their folder.
    'layers|fail|src/core/layout/qxiscene.cpp|#include "qxidevmgr.h"|src/core/layout/qxiscene.cpp:@LINE@: #include "qxidevmgr.h": an include names its folder'
    'layers|fail|src/core/layout/qxiscene.cpp|#include "qxiscene.h"|src/core/layout/qxiscene.cpp:@LINE@: #include "qxiscene.h": an include names its folder'
    'layers|fail|tests/core/tst_x.cpp|#include "fakeunit.h"|tests/core/tst_x.cpp:1: #include "fakeunit.h": an include names its folder'
    'layers|fail|bench/bench_y.cpp|#include "applyrig.h"|bench/bench_y.cpp:1: #include "applyrig.h": a bench includes a header of another folder'
    # Ways around a check that read only quoted lines with a space and compared prefixes of the text.
    'layers|fail|src/core/net/devicesearcher.cpp|#include <console/window/mainwindow.h>|src/core/net/devicesearcher.cpp:@LINE@: #include <console/window/mainwindow.h>: the core never includes the console'
    'layers|fail|src/core/unit/qxidev.cpp|#include "../manager/qxidevmgr.h"|src/core/unit/qxidev.cpp:@LINE@: #include "../manager/qxidevmgr.h": a second way in: that header'"'"'s one name is "core/manager/qxidevmgr.h"|#include "../manager/qxidevmgr.h": units and layouts never include the manager'
    'layers|fail|src/core/comm/basecomm.cpp|#include"console/widgets/uihelpers.h"|src/core/comm/basecomm.cpp:@LINE@: #include "console/widgets/uihelpers.h": the core never includes the console'
    'layers|fail|src/core/model/productlookup.h|#include "core/manager/qxidevmgr.h"|src/core/unit/qxidev.cpp:6: #include "core/model/productlookup.h": units and layouts never include the manager that holds them, through src/core/model/productlookup.h:@LINE@ > src/core/manager/qxidevmgr.h|src/core/model/productlookup.h:@LINE@: #include "core/manager/qxidevmgr.h": units and layouts never include the manager that holds them, for '
    'layers|fail|src/core/net/devicesearcher.cpp|/* the console'"'"'s */ #include "console/window/mainwindow.h"|src/core/net/devicesearcher.cpp:@LINE@: #include "console/window/mainwindow.h": the core'
    'layers|fail|src/core/net/devicesearcher.cpp|#include \\\n    "console/window/mainwindow.h"|src/core/net/devicesearcher.cpp:@LINE@: #include "console/window/mainwindow.h": the core'
    'layers|fail|src/core/net/devicesearcher.cpp|%:include "console/window/mainwindow.h"|src/core/net/devicesearcher.cpp:@LINE@: #include "console/window/mainwindow.h": the core'
    'layers|fail|src/core/net/devicesearcher.cpp|#include QXI_WINDOW_HEADER|src/core/net/devicesearcher.cpp:@LINE@: #include QXI_WINDOW_HEADER: an include the check cannot read'
    'layers|fail|src/core/net/devicesearcher.cpp|#include <@TREE@/src/console/window/mainwindow.h>|src/core/net/devicesearcher.cpp:@LINE@: #include <@TREE@/src/console/window/mainwindow.h>: a second way in|the core never includes the console'
    'layers|fail|src/console/main.cpp|#include "window/mainwindow.h"|src/console/main.cpp:@LINE@: #include "window/mainwindow.h": a second way in'
    'layers|fail|src/console/main.cpp|#include "./console/window/mainwindow.h"|src/console/main.cpp:@LINE@: #include "./console/window/mainwindow.h": a second way in'
    'layers|fail|src/console/window/mainwindow.cpp|#include <console/widgets/uihelpers.h>|src/console/window/mainwindow.cpp:@LINE@: #include <console/widgets/uihelpers.h>: a project header in angle brackets'
    'layers|fail|src/core/layout/qxiscene.cpp|#include "unit/qxidev.h"|src/core/layout/qxiscene.cpp:@LINE@: #include "unit/qxidev.h": names no tracked file'
    'layers|fail|src/console/editing/dlggroup.ui|<header>console/window/framedevlist.h</header>|src/console/editing/dlggroup.ui:@LINE@: <header>console/window/framedevlist.h</header>: the dialogs never include|src/console/editing/dlggroup.cpp:2: #include "ui_dlggroup.h": the dialogs never include the main window'"'"'s folder, through src/console/editing/dlggroup.ui:@LINE@ > src/console/window/framedevlist.h'
    'layers|fail|src/console/editing/dlggroup.cpp|#include "ui_mainwindow.h"|src/console/editing/dlggroup.cpp:@LINE@: #include "ui_mainwindow.h": the dialogs never include'
    # A root the check does not know would make it resolve names differently from the compiler.
    'layers|fail|src/CMakeLists.txt|target_include_directories(qxicore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/core)|src/CMakeLists.txt: target_include_directories(qxicore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/core): an include root this check does not know'
    'layers|fail|tests/core/unit/qxidev.h|#pragma once|tests/core/unit/qxidev.h: "core/unit/qxidev.h" also names src/core/unit/qxidev.h'
    # Lines that are right.
    'layers|pass|src/console/editing/dlggroup.cpp|#include "console/widgets/uihelpers.h"'
    'layers|pass|src/core/layout/qxiscene.cpp|#include "core/model/productlookup.h"'
    'layers|pass|src/console/window/mainwindow.cpp|%:include "console/editing/dlggroup.h"'
    'layers|pass|src/core/unit/qxidev.cpp|#include<QString>'
    'layers|pass|src/core/unit/qxidev.cpp|// #include "console/window/mainwindow.h"'
    'layers|pass|tests/core/tst_x.cpp|#include "uisupport/consolefixture.h"'
    'layers|pass|tests/core/tst_x.cpp|#include "tst_x.moc"'
    'layers|pass|bench/bench_y.cpp|#include "benchclock.h"'
    'layers|untracked|src/core/unit/untracked.cpp|#include "console/window/mainwindow.h"'
    # The vocabulary: each pattern, and a file it does not read.
    "vocabulary|fail|src/common/paths.cpp|// one @SUB@ of the house|src/common/paths.cpp:@LINE@:"
    "vocabulary|fail|tools/build.sh|# see @PART@|tools/build.sh:@LINE@:"
    "vocabulary|fail|tests/core/tst_x.cpp|// a @WORKED@|tests/core/tst_x.cpp:1:"
    "vocabulary|pass|src/console/translations/en_US_x.ts|<source>@SUB@</source>"
)

checker() {
    case "$1" in
        layers) echo "$root/tools/check-layers.sh" ;;
        vocabulary) echo "$root/tools/check-vocabulary.sh" ;;
    esac
}

for c in layers vocabulary; do
    out=$("$(checker "$c")" "$t" 2>&1) || { echo "FAIL: the $c check refused the tree as it is:"; echo "$out"; exit 1; }
done

failed=0
for row in "${rows[@]}"; do
    IFS='|' read -r -a f <<<"$row"
    check=${f[0]} outcome=${f[1]} file=${f[2]} line=${f[3]}
    line=${line//@TREE@/$t}; line=${line//@SUB@/$sub}; line=${line//@PART@/$part}; line=${line//@WORKED@/$worked}
    git -C "$t" reset -q --hard
    git -C "$t" clean -qfd
    mkdir -p "$(dirname "$t/$file")"
    # A file that does not end its last line gets one first, so the plant is a line of its own.
    [ -s "$t/$file" ] && [ -n "$(tail -c 1 "$t/$file")" ] && echo >> "$t/$file"
    at=$(( $( (cat "$t/$file" 2>/dev/null || true) | wc -l) + 1 ))
    printf '%b\n' "$line" >> "$t/$file"
    [ "$outcome" = untracked ] || git -C "$t" add -A
    if out=$("$(checker "$check")" "$t" 2>&1); then passed=1; else passed=0; fi
    why=""
    case "$outcome:$passed" in
        fail:1) why="passed the check" ;;
        pass:0|untracked:0) why="was refused" ;;
    esac
    if [ -z "$why" ] && [ "$outcome" = fail ]; then
        for expect in "${f[@]:4}"; do
            expect=${expect//@LINE@/$at}; expect=${expect//@TREE@/$t}
            case "$out" in *"$expect"*) ;; *) why="left out '$expect'"; break ;; esac
        done
    fi
    if [ -n "$why" ]; then
        failed=$((failed + 1))
        printf 'FAIL: %s check, %s with %s: %s\n%s\n' "$check" "$file" "$line" "$why" "$out"
    fi
done
[ "$failed" = 0 ] || { echo "check-tools-test: $failed of ${#rows[@]} rows went wrong"; exit 1; }
echo "check-tools-test: the tree passed both checks, and each of ${#rows[@]} planted lines came out as its row says"
