#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
          qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n qt6-svg-dev
          qt6-l10n-tools qt6-tools-dev
          fonts-dejavu-core xvfb xauth clang libclang-rt-14-dev locales time libgif-dev
          zlib1g-dev poppler-utils appstream desktop-file-utils shared-mime-info dpkg-dev
          emscripten nodejs chromium node-acorn)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The page's tests load their accessibility audit with npm, which some nodejs packages bring
# along themselves (and would conflict with Debian's own npm).
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq || true
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The settings-file tests also run under a German locale, whose decimal comma the file must
# not take over.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "Could not generate the de_DE.UTF-8 locale"
fi
