#!/usr/bin/env bash
# tools/check-includes.sh over a tree that breaks every include rule once or more (and keeps them in
# its "Kept" files): it must fail and name each broken rule at its file and line, and nothing else.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
status=0
found=$("$here/../../tools/check-includes.sh" "$here/check-includes") || status=$?
if [ "$status" -ne 1 ]; then
    echo "check-includes passed a tree with broken rules (status $status)"
    exit 1
fi
if ! diff -u "$here/check-includes.expected" <(printf '%s\n' "$found"); then
    echo "check-includes did not report what tests/tools/check-includes.expected lists"
    exit 1
fi
echo "check-includes: every broken rule of the fixture reported"
