#!/usr/bin/env bash
# Runs the window benchmarks: the game's cost beside Debian's tuxtype (the
# peer) and its input-to-screen and click-to-sound latency, under a private
# Xvfb. The cost is measured through SDL's dummy audio driver and through a
# real sound server with a null sink, the server's own CPU counted:
# Debian's PulseAudio, and PipeWire with its PulseAudio service where it
# runs here (bench/sound_servers.sh). Installs what the benchmark alone
# needs, and builds first.
#   GLYFALL_BENCH_GAME=<binary>  measure another build of the game as well
#   BENCH_LATENCY_RUNS=<n>       runs of the latency benchmark (3)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
wanted=(tuxtype pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon)
missing=()
for package in "${wanted[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  # Another apt may hold the lock (the test script installing its packages).
  while fuser /var/lib/dpkg/lock-frontend >/dev/null 2>&1; do sleep 2; done
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$top/tools/build.sh"
cmake --build "$top/build" -j "$(nproc)" --target bench_window_cost bench_window_latency

work=$(mktemp -d)
source "$top/bench/sound_servers.sh"
trap 'stop_servers; rm -rf "$work"' EXIT

# The cost with the games playing through SDL's driver $1, the server's
# processes $2 ("" for none); and the other build, when given.
cost() {
  env -u GLYFALL_BENCH_GAME GLYFALL_BENCH_AUDIO="$1" GLYFALL_BENCH_SOUND_SERVER="$2" \
    "$top/build/bench/bench_window_cost"
  if [[ -n ${GLYFALL_BENCH_GAME:-} ]]; then
    echo "=== the same with $GLYFALL_BENCH_GAME"
    GLYFALL_BENCH_AUDIO="$1" GLYFALL_BENCH_SOUND_SERVER="$2" "$top/build/bench/bench_window_cost"
  fi
}

# The latency benchmark $1 times, through SDL's driver $2 (to the null
# sink, timing the sounds too, unless it is the dummy one).
latency() {
  local sink=bench
  [[ $2 == dummy ]] && sink=""
  for run in $(seq "$1"); do
    echo "--- latency, run $run"
    GLYFALL_BENCH_AUDIO=$2 GLYFALL_BENCH_SINK=$sink "$top/build/bench/bench_window_latency"
  done
}

echo "=== SDL's dummy audio driver"
cost dummy ""
echo "=== PulseAudio, a null sink"
if start_pulseaudio; then
  cost pulseaudio "$server_pids"
  latency "${BENCH_LATENCY_RUNS:-3}" pulseaudio
fi
stop_servers
echo "=== PipeWire and its PulseAudio service, a null sink"
if start_pipewire; then
  cost pulseaudio "$server_pids"
  latency 1 pulseaudio
fi
stop_servers
echo "=== latency, SDL's dummy audio driver"
latency "${BENCH_LATENCY_RUNS:-3}" dummy
