# Sourced by the benchmark scripts: private sound servers with a null sink
# (a real-time sink without a sound card), each a user daemon with a runtime
# folder of its own under $work, stopped by stop_servers. After a start,
# server_pids holds the server's processes (comma-separated) and the
# environment points the clients at it.

servers=()
server_pids=""

stop_servers() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
  servers=()
  server_pids=""
  unset DBUS_SESSION_BUS_ADDRESS
}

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

# Debian's PulseAudio; false (its log shown) when it does not start.
start_pulseaudio() {
  use_runtime pulse
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=bench" >"$work/pulse.log" 2>&1 &
  servers+=($!)
  server_pids=${servers[0]}
  wait_for_server || { cat "$work/pulse.log"; return 1; }
}

# PipeWire with its PulseAudio service and session manager, on a session
# bus of their own; all four daemons count as the server.
start_pipewire() {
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
  server_pids=$(IFS=,; echo "${servers[*]}")
  if ! wait_for_server || ! pactl load-module module-null-sink sink_name=bench >/dev/null ||
    ! pactl set-default-sink bench; then
    tail -5 "$work"/pipewire*.log "$work/wireplumber.log"
    return 1
  fi
}
