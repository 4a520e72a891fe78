#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building, running and testing need and that
# are missing. Runs as root, or through sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    clang libclang-rt-14-dev clang-format-14
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev librapidxml-dev libstb-dev
    libsdl2-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libssl-dev libsecret-1-dev libmpg123-dev libturbojpeg0-dev
    librsvg2-bin pngquant fonts-dejavu-core xvfb xauth libxtst-dev
    emscripten nodejs node-acorn
    chromium
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y "${missing[@]}"; then
    $sudo apt-get update
    $sudo apt-get install -y "${missing[@]}"
fi
