#!/usr/bin/env bash
# Builds the portable core and the web program with Debian's em++ into build/web, with the content
# folder packed by a native packer (build/host-tools), and runs its tests under node.
set -euo pipefail
cd "$(dirname "$0")/.."
# The content is packed by a native murovant-pack, built here without tests or benchmarks.
cmake -S . -B build/host-tools -G Ninja -DCMAKE_BUILD_TYPE=Release -DMUROVANT_TESTS=OFF -DMUROVANT_BENCH=OFF >/dev/null
cmake --build build/host-tools --target murovant-pack -j"${MUROVANT_JOBS:-4}"
# em++ runs its JavaScript tools with Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMUROVANT_PACKER="$PWD/build/host-tools/murovant-pack" >/dev/null
cmake --build build/web -j"${MUROVANT_JOBS:-4}"
if [ "${1:-}" = "--test" ]; then
    ctest --test-dir build/web --output-on-failure
fi
