#!/usr/bin/env bash
# Builds the workbench and starts it, optionally on a model file:
#   scripts/run.sh [model-file]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target vandrel
exec "$root/build/bin/vandrel" "$@"
