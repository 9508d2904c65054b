#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need.
# As root it installs what is missing; otherwise it prints the apt line to run.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libxcb1-dev
  qt6-l10n-tools qt6-tools-dev-tools qt6-tools-dev qt6-translations-l10n
  poppler-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation
  xvfb xauth xdotool xclip x11-utils
  python3 locales
  dpkg-dev desktop-file-utils appstream shared-mime-info lintian man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The tests check that number texts do not depend on the C locale, under a German one.
need_locale=0
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then need_locale=1; fi

if ((${#missing[@]} == 0 && need_locale == 0)); then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  fi
  if ((need_locale)); then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8" >&2
  fi
elif ((${#missing[@]} == 0)); then
  # Only the German test locale is missing: the program itself does not need it.
  echo "note: the locale de_DE.UTF-8 is missing; locale tests will be skipped" >&2
  exit 0
else
  echo "Some packages are missing. Please run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
