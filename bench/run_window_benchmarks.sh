#!/usr/bin/env bash
# Runs the window benchmarks: the game's cost beside Debian's tuxtype (the
# peer, installed here for the benchmark only) and its input-to-screen
# latency, both under a private Xvfb. Builds first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if ! [ -x /usr/games/tuxtype ]; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends tuxtype
fi
"$top/tools/build.sh"
cmake --build "$top/build" -j "$(nproc)" --target bench_window_cost bench_window_latency
"$top/build/bench/bench_window_cost"
"$top/build/bench/bench_window_latency"
