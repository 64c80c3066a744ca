#!/usr/bin/env bash
# The two checks of tools/ (check-layers.sh, check-vocabulary.sh) against a scratch copy of the tracked tree.
# The copy as it is passes both. Each row then plants one line at the end of a file of a fresh copy (a new file
# when there is none), or one line in each of several files, and says which check runs, whether it must pass or
# fail, and what its message must name.
# Every row runs; the failures are listed together at the end.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
t="$work/tree"
mkdir "$t"

# Only what the checks read: the sources, the CMake files (their include roots) and the scripts.
(cd "$root" && git ls-files -z -- CMakeLists.txt '*.cmake' CMakePresets.json src tests bench tools) | (cd "$root" && xargs -0 cp --parents -t "$t")
git -C "$t" init -q
git -C "$t" add -A
git -C "$t" -c user.name=check -c user.email=check@localhost commit -qm tree

# The words the vocabulary check refuses, put together here so that this file does not hold them.
sub="sub"; sub+="system"
part="Par"; part+="t 3.2"
worked="Worked"; worked+=" Example"

# check | outcome (pass, fail, or untracked: planted, never added, must pass) | file | planted line | what the
# message must name... The planted line may hold \n; @LINE@ in a name stands for the line it was planted at.
# A row that plants into several files lists them, and their lines, with @AND@ between; @LINE2@ is the line
# planted in the second.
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
    'layers|fail|src/core/layout/qxiscene.cpp|#include "unit/nosuch.h"|src/core/layout/qxiscene.cpp:@LINE@: #include "unit/nosuch.h": names no tracked file'
    # A name that only another folder of the tree answers: a root the check does not know would make it work.
    'layers|fail|src/core/layout/qxiscene.cpp|#include "unit/qxidev.h"|src/core/layout/qxiscene.cpp:@LINE@: #include "unit/qxidev.h": a second way in: that header'"'"'s one name is "core/unit/qxidev.h"'
    'layers|fail|src/console/editing/dlggroup.cpp|#include <window/mainwindow.h>|src/console/editing/dlggroup.cpp:@LINE@: #include <window/mainwindow.h>: a second way in|src/console/editing/dlggroup.cpp:@LINE@: #include <window/mainwindow.h>: the dialogs never include'
    'layers|fail|src/console/CMakeLists.txt@AND@src/console/editing/dlggroup.cpp|set(CMAKE_INCLUDE_CURRENT_DIR ON)@AND@#include <window/mainwindow.h>|src/console/CMakeLists.txt:@LINE@: set(CMAKE_INCLUDE_CURRENT_DIR ON): an include root|src/console/editing/dlggroup.cpp:@LINE2@: #include <window/mainwindow.h>: the dialogs never include'
    'layers|fail|tools/mkirdb.cpp|#include "core/model/qxidefs.h"|tools/mkirdb.cpp:@LINE@: #include "core/model/qxidefs.h": a second way in: that header is under none of this file'"'"'s include roots'
    # Every C and C++ file, by whatever name the compiler takes it, and a file of any name that one includes.
    'layers|fail|src/core/unit/extra.cc|#include "core/manager/qxidevmgr.h"|src/core/unit/extra.cc:1: #include "core/manager/qxidevmgr.h": units and layouts never include the manager'
    'layers|fail|src/core/model/extra.cxx|#include "console/window/mainwindow.h"|src/core/model/extra.cxx:1: #include "console/window/mainwindow.h": the core never includes the console'
    'layers|fail|src/common/extra.c|#include "core/model/qxidefs.h"|src/common/extra.c:1: #include "core/model/qxidefs.h": common and platform include neither'
    'layers|fail|src/core/net/extra.hpp|#include "console/widgets/uihelpers.h"|src/core/net/extra.hpp:1: #include "console/widgets/uihelpers.h": the core never includes the console'
    'layers|fail|src/console/widgets/extra.inl|#include "console/window/mainwindow.h"|src/console/widgets/extra.inl:1: #include "console/window/mainwindow.h": the shared widgets'
    'layers|fail|src/platform/extra.C|#include "console/window/mainwindow.h"|src/platform/extra.C:1: #include "console/window/mainwindow.h": common and platform'
    'layers|fail|src/core/unit/qxidev.cpp@AND@src/core/unit/devnotes.txt|#include "core/unit/devnotes.txt"@AND@#include "../manager/qxidevmgr.h"|src/core/unit/devnotes.txt:1: #include "../manager/qxidevmgr.h": a second way in|src/core/unit/devnotes.txt:1: #include "../manager/qxidevmgr.h": units and layouts never include the manager|src/core/unit/qxidev.cpp:@LINE@: #include "core/unit/devnotes.txt": units and layouts never include the manager that holds them, through src/core/unit/devnotes.txt:1 > src/core/manager/qxidevmgr.h'
    'layers|fail|tests/core/unit/qxidev.hpp@AND@src/core/unit/qxidev.hpp|#pragma once@AND@#pragma once|tests/core/unit/qxidev.hpp: "core/unit/qxidev.hpp" also names src/core/unit/qxidev.hpp'
    'layers|fail|src/console/editing/dlggroup.ui|<header>console/window/framedevlist.h</header>|src/console/editing/dlggroup.ui:@LINE@: <header>console/window/framedevlist.h</header>: the dialogs never include|src/console/editing/dlggroup.cpp:2: #include "ui_dlggroup.h": the dialogs never include the main window'"'"'s folder, through src/console/editing/dlggroup.ui:@LINE@ > src/console/window/framedevlist.h'
    'layers|fail|src/console/editing/dlggroup.cpp|#include "ui_mainwindow.h"|src/console/editing/dlggroup.cpp:@LINE@: #include "ui_mainwindow.h": the dialogs never include'
    # A root the check does not know would make it resolve names differently from the compiler.
    # Each way CMake adds a root or a forced include, named with the line its statement starts on.
    'layers|fail|src/CMakeLists.txt|target_include_directories(qxicore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/core)|src/CMakeLists.txt:@LINE@: target_include_directories(qxicore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/core): an include root or forced include this check does not know'
    'layers|fail|src/CMakeLists.txt|include_directories(core)|src/CMakeLists.txt:@LINE@: include_directories(core): an include root'
    'layers|fail|src/CMakeLists.txt|INCLUDE_DIRECTORIES(BEFORE core)|src/CMakeLists.txt:@LINE@: INCLUDE_DIRECTORIES(BEFORE core): an include root'
    'layers|fail|src/console/CMakeLists.txt|set(CMAKE_INCLUDE_CURRENT_DIR ON)|src/console/CMakeLists.txt:@LINE@: set(CMAKE_INCLUDE_CURRENT_DIR ON): an include root'
    'layers|fail|src/console/CMakeLists.txt|set(CMAKE_INCLUDE_CURRENT_DIR_IN_INTERFACE ON)|src/console/CMakeLists.txt:@LINE@: set(CMAKE_INCLUDE_CURRENT_DIR_IN_INTERFACE ON): an include root'
    'layers|fail|src/CMakeLists.txt|set_property(TARGET qxicore APPEND PROPERTY INCLUDE_DIRECTORIES core)|src/CMakeLists.txt:@LINE@: set_property(TARGET qxicore APPEND PROPERTY INCLUDE_DIRECTORIES core): an include root'
    'layers|fail|src/CMakeLists.txt|set_target_properties(qxicore PROPERTIES\n    INTERFACE_INCLUDE_DIRECTORIES core)|src/CMakeLists.txt:@LINE@: set_target_properties(qxicore PROPERTIES INTERFACE_INCLUDE_DIRECTORIES core): an include root'
    'layers|fail|src/CMakeLists.txt|target_compile_options(qxicore PRIVATE # the core'"'"'s own folders\n    "-I${CMAKE_CURRENT_SOURCE_DIR}/core")|src/CMakeLists.txt:@LINE@: target_compile_options(qxicore PRIVATE "-I${CMAKE_CURRENT_SOURCE_DIR}/core"): an include root'
    'layers|fail|src/CMakeLists.txt|add_compile_options(-isystem ${CMAKE_CURRENT_SOURCE_DIR}/core)|src/CMakeLists.txt:@LINE@: add_compile_options(-isystem ${CMAKE_CURRENT_SOURCE_DIR}/core): an include root'
    'layers|fail|src/CMakeLists.txt|string(APPEND CMAKE_CXX_FLAGS " -iquote core")|src/CMakeLists.txt:@LINE@: string(APPEND CMAKE_CXX_FLAGS " -iquote core"): an include root'
    'layers|fail|src/CMakeLists.txt|target_compile_options(qxicore PRIVATE --include-directory=core)|src/CMakeLists.txt:@LINE@: target_compile_options(qxicore PRIVATE --include-directory=core): an include root'
    'layers|fail|src/CMakeLists.txt|target_compile_options(qxicore PRIVATE -iprefix core/ -iwithprefix unit)|src/CMakeLists.txt:@LINE@: target_compile_options(qxicore PRIVATE -iprefix core/ -iwithprefix unit): an include root'
    'layers|fail|src/CMakeLists.txt|target_compile_options(qxicore PRIVATE -include console/window/mainwindow.h)|src/CMakeLists.txt:@LINE@: target_compile_options(qxicore PRIVATE -include console/window/mainwindow.h): an include root or forced include'
    'layers|fail|src/CMakeLists.txt|target_precompile_headers(qxicore PRIVATE console/window/mainwindow.h)|src/CMakeLists.txt:@LINE@: target_precompile_headers(qxicore PRIVATE console/window/mainwindow.h): an include root or forced include'
    'layers|fail|src/CMakeLists.txt|set(QXI_HASH "#") include_directories(core)|src/CMakeLists.txt:@LINE@: include_directories(core): an include root'
    'layers|fail|cmake/extra.cmake|set(CMAKE_INCLUDE_CURRENT_DIR ON)|cmake/extra.cmake:1: set(CMAKE_INCLUDE_CURRENT_DIR ON): an include root'
    'layers|fail|CMakePresets.json|{ "cacheVariables": { "CMAKE_CXX_FLAGS": "-Isrc/core" } }|CMakePresets.json:1: { "cacheVariables": { "CMAKE_CXX_FLAGS": "-Isrc/core" } }: an include root'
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
    'layers|pass|src/core/unit/qxidev.cpp|#include <cstdio>'
    'layers|pass|src/CMakeLists.txt|# include_directories(core) once held the core'"'"'s folders\n#[[ target_compile_options(qxicore PRIVATE -Icore) ]]'
    'layers|pass|src/CMakeLists.txt|message(STATUS "[[ not a comment")'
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
    check=${f[0]} outcome=${f[1]} files=${f[2]} lines=${f[3]}
    lines=${lines//@TREE@/$t}; lines=${lines//@SUB@/$sub}; lines=${lines//@PART@/$part}
    lines=${lines//@WORKED@/$worked}
    git -C "$t" reset -q --hard
    git -C "$t" clean -qfd
    IFS=$'\x1e' read -r -a plant_files <<<"${files//@AND@/$'\x1e'}"
    IFS=$'\x1e' read -r -a plant_lines <<<"${lines//@AND@/$'\x1e'}"
    ats=()
    for i in "${!plant_files[@]}"; do
        file=${plant_files[$i]} line=${plant_lines[$i]}
        mkdir -p "$(dirname "$t/$file")"
        # A file that does not end its last line gets one first, so the plant is a line of its own.
        [ -s "$t/$file" ] && [ -n "$(tail -c 1 "$t/$file")" ] && echo >> "$t/$file"
        ats+=($(( $( (cat "$t/$file" 2>/dev/null || true) | wc -l) + 1 )))
        printf '%b\n' "$line" >> "$t/$file"
    done
    [ "$outcome" = untracked ] || git -C "$t" add -A
    if out=$("$(checker "$check")" "$t" 2>&1); then passed=1; else passed=0; fi
    why=""
    case "$outcome:$passed" in
        fail:1) why="passed the check" ;;
        pass:0|untracked:0) why="was refused" ;;
    esac
    if [ -z "$why" ] && [ "$outcome" = fail ]; then
        for expect in "${f[@]:4}"; do
            expect=${expect//@LINE@/${ats[0]}}; expect=${expect//@LINE2@/${ats[1]:-}}; expect=${expect//@TREE@/$t}
            case "$out" in *"$expect"*) ;; *) why="left out '$expect'"; break ;; esac
        done
    fi
    if [ -n "$why" ]; then
        failed=$((failed + 1))
        printf 'FAIL: %s check, %s with %s: %s\n%s\n' "$check" "$files" "$lines" "$why" "$out"
    fi
done
[ "$failed" = 0 ] || { echo "check-tools-test: $failed of ${#rows[@]} rows went wrong"; exit 1; }
echo "check-tools-test: the tree passed both checks, and each of ${#rows[@]} planted lines came out as its row says"
