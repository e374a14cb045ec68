#!/usr/bin/env bash
# Installs what Lumavane needs (when missing), then configures and builds it
# out of source in ./build. The one list of the Debian packages that building,
# testing and CI need (the package's own dependencies: packaging/CMakeLists.txt).
#   --ci             also what .ci/run needs: the format check, a second compiler
#   --packaging      also what scripts/package.sh --check needs: the validators
#   --packages-only  install, do not build
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAVANE_BUILD_DIR:-$root/build}
ci=0
packaging=0
build_too=1
for arg in "$@"; do
    case $arg in
    --ci) ci=1 ;;
    --packaging) packaging=1 ;;
    --packages-only) build_too=0 ;;
    *) echo "usage: $0 [--ci] [--packaging] [--packages-only]" >&2; exit 2 ;;
    esac
done

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev fonts-dejavu-core
    qt6-translations-l10n qt6-l10n-tools fonts-wqy-microhei
    libxml2-dev
    php8.2-cli php8.2-yaml
    php8.2-mbstring # the loader test runs plugins as PocketMine does, with mbstring
    xvfb xauth
)
ci_packages=(clang clang-format)
((ci)) && packages+=("${ci_packages[@]}")
# desktop-file-validate, appstreamcli, and gio for the file type of a project.
packaging_packages=(desktop-file-utils appstream libglib2.0-bin shared-mime-info)
((packaging)) && packages+=("${packaging_packages[@]}")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

((build_too)) || exit 0
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LUMAVANE_CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"
