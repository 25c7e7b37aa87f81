#!/usr/bin/env bash
# Runs the window benchmarks: the game's cost beside Debian's tuxtype (the
# peer) and its input-to-screen and click-to-sound latency, under a private
# Xvfb. The cost is measured through SDL's dummy audio driver and through a
# real sound server with a null sink (a real-time sink without a sound
# card), the server's own CPU counted: Debian's PulseAudio, and PipeWire
# with its PulseAudio service where it runs here. Each server is a user
# daemon with a private runtime folder, stopped at the end. Installs what
# the benchmark alone needs, and builds first.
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
servers=()
stop_servers() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
  servers=()
}
trap 'stop_servers; rm -rf "$work"' EXIT

# A private runtime folder for one server and its clients.
use_runtime() {
  export XDG_RUNTIME_DIR="$work/$1" HOME="$work/$1" PULSE_RUNTIME_PATH="$work/$1/pulse"
  mkdir -p "$XDG_RUNTIME_DIR/pulse"
  chmod 700 "$XDG_RUNTIME_DIR"
}

wait_for_server() {
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# Runs a benchmark with the games playing through the server whose process
# ids follow ("" for SDL's dummy driver).
cost() {
  local driver=$1 pids=$2
  env -u GLYFALL_BENCH_GAME GLYFALL_BENCH_AUDIO="$driver" GLYFALL_BENCH_SOUND_SERVER="$pids" \
    "$top/build/bench/bench_window_cost"
  if [[ -n ${GLYFALL_BENCH_GAME:-} ]]; then
    echo "=== the same with $GLYFALL_BENCH_GAME"
    GLYFALL_BENCH_AUDIO=$driver GLYFALL_BENCH_SOUND_SERVER=$pids "$top/build/bench/bench_window_cost"
  fi
}

echo "=== SDL's dummy audio driver"
cost dummy ""

echo "=== PulseAudio, a null sink"
use_runtime pulse
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --load="module-native-protocol-unix auth-anonymous=1" \
  --load="module-null-sink sink_name=bench" >"$work/pulse.log" 2>&1 &
servers+=($!)
if wait_for_server; then
  cost pulseaudio "${servers[0]}"
  for run in $(seq "${BENCH_LATENCY_RUNS:-3}"); do
    echo "--- latency, run $run"
    GLYFALL_BENCH_AUDIO=pulseaudio GLYFALL_BENCH_SINK=bench "$top/build/bench/bench_window_latency"
  done
else
  echo "PulseAudio did not start:"
  cat "$work/pulse.log"
fi
stop_servers

echo "=== PipeWire and its PulseAudio service, a null sink"
use_runtime pipewire
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
  >"$work/dbus.log" 2>&1 &
servers+=($!)
sleep 0.3
pipewire >"$work/pipewire.log" 2>&1 &
servers+=($!)
sleep 0.5
wireplumber >"$work/wireplumber.log" 2>&1 &
servers+=($!)
pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 &
servers+=($!)
if wait_for_server && pactl load-module module-null-sink sink_name=bench >/dev/null &&
  pactl set-default-sink bench; then
  # The session's daemons all count as the server: dbus, pipewire,
  # wireplumber and the PulseAudio service.
  cost pulseaudio "$(IFS=,; echo "${servers[*]}")"
  GLYFALL_BENCH_AUDIO=pulseaudio GLYFALL_BENCH_SINK=bench "$top/build/bench/bench_window_latency"
else
  echo "PipeWire did not start:"
  tail -5 "$work"/pipewire*.log "$work/wireplumber.log"
fi
stop_servers
unset DBUS_SESSION_BUS_ADDRESS

echo "=== latency, SDL's dummy audio driver"
for run in $(seq "${BENCH_LATENCY_RUNS:-3}"); do
  echo "--- run $run"
  "$top/build/bench/bench_window_latency"
done
