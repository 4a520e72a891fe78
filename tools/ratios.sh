#!/usr/bin/env bash
# Prints the renderer's speed and memory figures as ratios measured side by side in one run, as a
# Markdown table to paste into a note: frames over a plain copy, the blur over OpenCV's on one thread,
# frame rates in the window (Xvfb) and in headless Chromium, the window program's peak memory.
#
#   tools/ratios.sh                 the working tree
#   tools/ratios.sh --before REF    the same figures for the commit REF (built from git archive, with
#                                   this tree's bench/ so both run the same benchmarks) beside them
#
# Builds into build/ratios/ and build/web (and REF's own build folders inside build/ratios/before-src);
# MUROVANT_JOBS caps the build's parallel jobs (default 4), RATIOS_CPU picks the core every figure is
# measured on (default the last). Not part of ./test: it checks nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${MUROVANT_JOBS:-4}"
before=""
while [ $# -gt 0 ]; do
    case "$1" in
        --before) before="$2"; shift 2 ;;
        *) echo "usage: tools/ratios.sh [--before REF]" >&2; exit 2 ;;
    esac
done

tools/install-deps.sh
# Only the measuring needs these: the reference blur, and input for the painting window.
need=()
for p in libopencv-dev xdotool; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y "${need[@]}" || { $sudo apt-get update && $sudo apt-get install -y "${need[@]}"; }
fi
tools/browser-deps.sh

out="$root/build/ratios"
mkdir -p "$out"
build_tree() {  # source folder, build folder
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMUROVANT_TESTS=OFF >/dev/null
    cmake --build "$2" -j"$jobs" --target murovant murovant-server murovant_bench >/dev/null
    (cd "$1" && MUROVANT_JOBS="$jobs" tools/web-build.sh >/dev/null)
}
trees=()
if [ -n "$before" ]; then
    src="$out/before-src"
    ref="$(git rev-parse "$before")"
    # Kept between runs for the same commit, so that its build is only brought up to date.
    if [ "$(cat "$src/.ratios-ref" 2>/dev/null)" != "$ref" ]; then
        rm -rf "$src" && mkdir -p "$src"
        git archive "$ref" | tar -x -C "$src"
        echo "$ref" > "$src/.ratios-ref"
    fi
    rm -rf "$src/bench" && cp -r bench "$src/bench"
    echo "ratios: building $before" >&2
    # A benchmark file that needs what the older tree lacks goes back to that tree's own version, or
    # out if it is newer; the figures it gave read "—" for that tree.
    cmake -S "$src" -B "$out/before" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMUROVANT_TESTS=OFF >/dev/null
    failed="$(cmake --build "$out/before" -j"$jobs" --target murovant_bench -- -k 0 2>&1 |
              sed -n 's|^FAILED: CMakeFiles/murovant_bench\.dir/\(bench/.*\.cpp\)\.o *$|\1|p')" || true
    for f in $failed; do
        if git show "$ref:$f" > "$src/$f" 2>/dev/null; then
            echo "ratios: $before does not build this tree's $f, it takes its own" >&2
        else
            rm "$src/$f"
            echo "ratios: $before does not build this tree's $f and has none, it goes without" >&2
        fi
    done
    build_tree "$src" "$out/before"
    trees+=("before=$(git rev-parse --short "$before"):$out/before:$src/build/web/web")
fi
echo "ratios: building the working tree" >&2
build_tree "$root" "$out/after"
trees+=("after=$(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . ':!build' || echo +):$out/after:$root/build/web/web")

g++ -O2 -std=c++17 tools/ratios/opencv-blur.cpp -o "$out/opencv-blur" $(pkg-config --cflags --libs opencv4)
gcc -O2 -shared -fPIC tools/ratios/present-log.c -o "$out/present-log.so" -ldl

node tools/ratios/ratios.mjs --cpu "${RATIOS_CPU:-$(($(nproc) - 1))}" --opencv "$out/opencv-blur" \
    --present-log "$out/present-log.so" "${trees[@]}"
