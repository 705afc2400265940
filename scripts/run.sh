#!/usr/bin/env bash
# Sets up what building and running need, builds the program alone and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset run >/dev/null
cmake --build --preset run -j "$(nproc)"
exec build/run/pagesmith
