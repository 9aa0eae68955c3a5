#!/usr/bin/env bash
# Builds Quillmere and starts it; extra arguments go to the game (e.g. --headless --frames 120).
# Until the Loader leads into a level, a plain start opens the two pictures of a level
# (--scene Pictures), the furthest the game plays today.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ $# -eq 0 ]; then set -- --scene Pictures; fi
exec ./build/quillmere "$@"
