#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
# ctest starts the server tests' private Firebird server and removes it after
# them (fixture firebird_server); should ctest itself be stopped first, the
# server is removed here.
remove_test_server() { bash ../tests/server/firebird_server.sh remove firebird-test-server.env || true; }
trap remove_test_server EXIT INT TERM
ctest --output-on-failure --parallel "$(nproc)"
