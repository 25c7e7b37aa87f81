#!/usr/bin/env bash
# Runs bench_audio_device through SDL's dummy driver, a private PulseAudio
# server with a null sink, and PipeWire with its PulseAudio service where it
# runs here (bench/sound_servers.sh), the server's CPU counted. Builds first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$top/build" -j "$(nproc)" --target bench_audio_device
work=$(mktemp -d)
source "$top/bench/sound_servers.sh"
trap 'stop_servers; rm -rf "$work"' EXIT
echo "=== SDL's dummy driver"
SDL_AUDIODRIVER=dummy "$top/build/bench/bench_audio_device"
echo "=== PulseAudio"
if start_pulseaudio; then
  SDL_AUDIODRIVER=pulseaudio GLYFALL_BENCH_SOUND_SERVER=$server_pids \
    "$top/build/bench/bench_audio_device"
fi
stop_servers
echo "=== PipeWire's PulseAudio service"
if start_pipewire; then
  SDL_AUDIODRIVER=pulseaudio GLYFALL_BENCH_SOUND_SERVER=$server_pids \
    "$top/build/bench/bench_audio_device"
  echo "=== PipeWire, SDL's own driver for it"
  SDL_AUDIODRIVER=pipewire GLYFALL_BENCH_SOUND_SERVER=$server_pids \
    "$top/build/bench/bench_audio_device"
fi
stop_servers
