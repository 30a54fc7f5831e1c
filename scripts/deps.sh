#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Only missing packages are installed; apt-get update runs once, when needed.
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config
      qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
      zlib1g-dev libzip-dev libjpeg62-turbo-dev libqpdf-dev qpdf poppler-utils poppler-data fonts-liberation2
      clang libclang-rt-dev lld
      fonts-ipafont-gothic fonts-ipafont-mincho
      qt6-translations-l10n qt6-image-formats-plugins
      xvfb xauth openbox xdotool x11-utils libxcb1-dev
      qt6-svg-dev libwmf-bin fonts-urw-base35
      poppler-utils qpdf
      python3-ezdxf python3-matplotlib
      locales)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
