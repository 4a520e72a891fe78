#!/usr/bin/env bash
# Builds the portable core and the web program with Debian's em++ into build/web, and runs its tests
# under node.
set -euo pipefail
cd "$(dirname "$0")/.."
# em++ runs its JavaScript tools with Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web -j"$(nproc)"
if [ "${1:-}" = "--test" ]; then
    ctest --test-dir build/web --output-on-failure
fi
