#!/usr/bin/env bash
# Installs every Debian package the program, its tests and benchmarks need.
# Shared by run.sh, test.sh and CI; does nothing when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  firebird3.0-server
  libshp-dev libzip-dev zlib1g-dev
  libxml2-dev libxmlsec1-dev libxmlsec1-openssl xmlsec1 libxml2-utils openssl
  libgtest-dev libgmock-dev
  fonts-liberation poppler-utils
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalando pacotes: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The server package's post-install starts a machine-wide Firebird server.
# The tests run a private one of their own (tests/server/firebird_server.sh),
# so the system one is kept from starting while the packages go in; where the
# machine already has a start policy of its own, it is left as it is.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  trap '$SUDO rm -f "$policy"' EXIT
  printf '#!/bin/sh\ncase "$1" in firebird*) exit 101 ;; esac\nexit 0\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod 755 "$policy"
fi

$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
