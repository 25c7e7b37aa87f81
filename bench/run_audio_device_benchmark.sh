#!/usr/bin/env bash
# Runs bench_audio_device against a private PulseAudio server with a null
# sink (a real-time sink without a sound card), and once more against SDL's
# dummy driver. Builds first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$top/build" -j "$(nproc)" --target bench_audio_device
runtime=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" PULSE_RUNTIME_PATH="$runtime/pulse" HOME="$runtime"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --load=module-native-protocol-unix --load="module-null-sink sink_name=bench" \
  >"$runtime/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
SDL_AUDIODRIVER=pulseaudio "$top/build/bench/bench_audio_device"
echo
SDL_AUDIODRIVER=dummy "$top/build/bench/bench_audio_device"
