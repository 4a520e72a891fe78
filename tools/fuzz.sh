#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer, AddressSanitizer and UBSan into
# build/fuzz and runs each for SECONDS (default 5), MUROVANT_JOBS targets at a time (default 4), from
# its seed corpus tests/fuzz/corpus/<target>. Names after the seconds run only those targets.
# Inputs found on the way are kept in build/fuzz/corpus/<target>, each run's output in
# build/fuzz/logs/<target>.log, a crashing input in build/fuzz/crashes/<target>/.
#   tools/fuzz.sh             every target for 5 s
#   tools/fuzz.sh 600 PngFuzz one target for ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true
jobs=${MUROVANT_JOBS:-4}
# -O1 with assertions on: fast enough to fuzz, and every assert still checks.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DMUROVANT_FUZZ=ON -DMUROVANT_TESTS=OFF -DMUROVANT_BENCH=OFF >/dev/null
cmake --build build/fuzz --target murovant_fuzz -j"$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/*Fuzz.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

run() {
    local target=$1 seconds=$2
    mkdir -p "build/fuzz/corpus/$target" "build/fuzz/crashes/$target" build/fuzz/logs
    # The first folder takes what the run finds; the checked-in seeds are only read.
    if "build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/crashes/$target/" "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
        >"build/fuzz/logs/$target.log" 2>&1; then
        echo "fuzz: $target: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/logs/$target.log" | cut -d' ' -f2) runs, no fault"
    else
        echo "fuzz: $target FAILED; build/fuzz/logs/$target.log:" >&2
        grep -A30 -m1 -E "ERROR|runtime error|deadly signal|Timeout|out-of-memory" "build/fuzz/logs/$target.log" >&2 || tail -30 "build/fuzz/logs/$target.log" >&2
        return 1
    fi
}
export -f run
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run "$@"' _ {} "$seconds"
