#!/usr/bin/env bash
# Refreshes one area's .ts files from its sources with lupdate, keeping every translation already made.
#   tools/update-translations.sh <area> <source file or folder>...
# e.g. tools/update-translations.sh devlist src/console/window/framedevlist.cpp src/console/window/framedevlist.ui
set -eu
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 <area> <sources>..." >&2; exit 2; }
area=$1; shift
lupdate=/usr/lib/qt5/bin/lupdate
[ -x "$lupdate" ] || lupdate=lupdate
for lang in zh_CN en_US; do
    "$lupdate" -silent -no-obsolete -locations none "$@" -ts "src/console/translations/${lang}_${area}.ts"
done
