#!/usr/bin/env bash
# Installs what is missing, builds Quarvelo and starts it. The game reads its
# sounds, help texts and hall of fame from its working directory, build/run/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/build-env.sh
configure build -DCMAKE_BUILD_TYPE=Release -DQUARVELO_TESTS=OFF -DQUARVELO_BENCH=OFF
cmake --build build --parallel "$(nproc)" --target quarvelo
cd build/run
exec ./quarvelo
