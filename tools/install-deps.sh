#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when any is missing.
set -eu
pkgs="g++ make cmake qtbase5-dev libqt5sql5-sqlite qttools5-dev qttools5-dev-tools fonts-dejavu-core iproute2 util-linux dash busybox"
pkgs="$pkgs xvfb xauth xdotool imagemagick qttranslations5-l10n fonts-wqy-microhei"
pkgs="$pkgs clang-14 libclang-rt-14-dev"
pkgs="$pkgs python3"  # tools/check-layers.py, run before any build
missing=""
for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
