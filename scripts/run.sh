#!/usr/bin/env bash
# Builds Quillmere and starts it; extra arguments go to the game (e.g. --headless --frames 120).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/quillmere "$@"
