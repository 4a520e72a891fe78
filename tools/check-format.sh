#!/usr/bin/env bash
# Checks that the project's own C and C++ sources (the files git tracks, so no build output) are laid
# out as .clang-format says, with Debian's clang-format 14. Lists each file that differs with its first
# differing lines, and exits with 1 when any does.
#   tools/check-format.sh          every source
#   tools/check-format.sh FILE...  those files
# clang-format-14 -i FILE... lays them out.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format-14 >/dev/null || { echo "check-format: clang-format-14 is missing" >&2; exit 2; }
if [ $# -eq 0 ]; then
    mapfile -t files < <(git ls-files -- '*.h' '*.cpp' '*.c')
else
    files=("$@")
fi
# One line per file that differs ("FILE:LINE:COLUMN: error: code should be clang-formatted"), the
# first of each.
differing=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 50 -P "${MUROVANT_JOBS:-4}" clang-format-14 --style=file --dry-run --Werror 2>&1 |
    grep -E '^[^ ]+:[0-9]+:[0-9]+: error:' | sort -t: -k1,1 -u || true)
if [ -n "$differing" ]; then
    echo "$differing"
    echo "check-format: $(echo "$differing" | wc -l) of ${#files[@]} files differ from .clang-format" \
        "(clang-format-14 -i FILE lays one out)"
    exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format lays them out"
