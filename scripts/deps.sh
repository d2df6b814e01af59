#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the example host need; does nothing when all are there.
set -euo pipefail

PACKAGES=(
    g++ g++-multilib clang libclang-rt-14-dev cmake ninja-build ccache pkg-config
    libboost-dev libtiff-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
    libxml2-utils libaravis-dev libxml2-dev libusb-1.0-0-dev
    locales-all
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    SUDO=""
    if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
