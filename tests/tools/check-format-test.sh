#!/usr/bin/env bash
# tools/check-format.sh over a file laid out as .clang-format says and one that is not: it must fail
# and name the second only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$here/../../.clang-format" "$dir/"
printf 'int kept() {\n    return 1;\n}\n' >"$dir/Kept.cpp"
printf 'int  misformatted( ){return 1;}\n' >"$dir/Misformatted.cpp"
status=0
found=$("$here/../../tools/check-format.sh" "$dir/Kept.cpp" "$dir/Misformatted.cpp") || status=$?
if [ "$status" -ne 1 ]; then
    echo "check-format passed a misformatted file (status $status): $found"
    exit 1
fi
if ! grep -q "^$dir/Misformatted.cpp:1:" <<<"$found" || grep -q "Kept.cpp" <<<"$found"; then
    echo "check-format did not name exactly the misformatted file: $found"
    exit 1
fi
echo "check-format: the misformatted file reported"
