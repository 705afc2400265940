#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: what building and running the program need,
# and with --tests also what the tests, the benchmarks and the fuzzers add.
#
#     scripts/setup.sh [--tests]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-gtk-platformtheme libgl-dev
    qt6-webengine-dev
    nlohmann-json3-dev
    fonts-liberation
)
test_packages=(
    libbenchmark-dev
    clang libclang-rt-14-dev clang-tidy clang-format-14 clazy
    xvfb xdotool x11-utils
    chromium python3 desktop-file-utils
    dbus at-spi2-core python3-pyatspi
    dpkg-dev file lintian appstream
)

case "${1:-}" in
"") ;;
--tests) packages+=("${test_packages[@]}") ;;
*)
    echo "Usage: scripts/setup.sh [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
