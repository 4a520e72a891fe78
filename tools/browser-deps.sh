#!/usr/bin/env bash
# Installs the browser driver of tests/browser (playwright-core, from the npm registry, as the
# committed lockfile pins it) when it is missing or older than the lockfile. It drives Debian's
# Chromium (/usr/bin/chromium, installed by install-deps.sh) and never downloads a browser.
set -euo pipefail
cd "$(dirname "$0")/../tests/browser"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
