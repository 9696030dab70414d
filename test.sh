#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the suite and runs every test.
set -euo pipefail
# A CDPATH exported by the user's shell would send a relative cd elsewhere
# (and make it print the folder it took).
unset CDPATH
cd "$(dirname "$0")"

scripts/ensure-packages.sh debian-packages.txt
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -j "$(nproc)" "$@"
