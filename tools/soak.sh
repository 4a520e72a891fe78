#!/usr/bin/env bash
# Builds the optimised server and the soak command, then runs the soak and load run of the server on
# loopback (10 minutes, 32 clients by default; murovant-soak's options pass through: --seconds N,
# --clients N, --rate R). Exits with 0 only when every goal held.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=${MUROVANT_JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMUROVANT_TESTS=OFF -DMUROVANT_BENCH=OFF >/dev/null
cmake --build build/release -j"$jobs" --target murovant-server murovant-soak
exec build/release/murovant-soak "$@"
