#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# ./build-fuzz and runs them on their seed corpora.
#   tools/fuzz.sh                 bounded run of every target (what run-tests.sh does): fails on any finding
#   tools/fuzz.sh <target> [sec]  one target (project, viewfiles, replies, discovery) for sec seconds
#                                 (default 300), growing its corpus in build-fuzz/corpus/<target>
# Seeds: tests/fuzz/seeds/<target> and the test fixtures (project_full.qxi, the view files).
set -eu
cd "$(dirname "$0")/.."
runs="${QXI_FUZZ_RUNS:-3000}"
jobs="${QXI_BUILD_JOBS:-$(nproc)}"
cc="$(command -v clang++-14 || command -v clang++)"
cmake -S . -B build-fuzz -DQXI_FUZZ=ON -DCMAKE_CXX_COMPILER="$cc" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" >/dev/null

seed_dirs() {
    local t="$1"
    local out="build-fuzz/seeds/$t"
    rm -rf "$out"
    mkdir -p "$out"
    cp tests/fuzz/seeds/"$t"/* "$out"/
    case "$t" in
        project) cp tests/support/project_full.qxi "$out"/ ;;
        viewfiles) cp tests/support/viewfiles/* "$out"/ ;;
    esac
    echo "$out"
}

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Findings (crash-*, leak-*, timeout-* files) land here, never in the source tree.
mkdir -p build-fuzz/findings

if [ $# -ge 1 ]; then
    t="$1"
    secs="${2:-300}"
    seeds="$(seed_dirs "$t")"
    mkdir -p build-fuzz/corpus/"$t"
    exec build-fuzz/bin/fuzz_"$t" -max_len=65536 -max_total_time="$secs" -artifact_prefix=build-fuzz/findings/ \
        build-fuzz/corpus/"$t" "$seeds"
fi

status=0
for t in project viewfiles replies discovery; do
    seeds="$(seed_dirs "$t")"
    start=$(date +%s)
    # A fixed seed makes the bounded run the same every time: a finding on it is a fault of the code.
    if build-fuzz/bin/fuzz_"$t" -seed=1 -runs="$runs" -max_len=4096 -timeout=10 \
        -artifact_prefix=build-fuzz/findings/ "$seeds" >build-fuzz/findings/"$t".log 2>&1; then
        echo "fuzz_$t: $runs inputs, no finding ($(( $(date +%s) - start )) s)"
    else
        echo "fuzz_$t: FINDING, see build-fuzz/findings/$t.log"
        tail -30 build-fuzz/findings/"$t".log
        status=1
    fi
done
exit $status
