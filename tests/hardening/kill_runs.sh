#!/usr/bin/env bash
# Starts the real game again and again (no window: SDL's offscreen video and
# dummy audio) and ends each run at a random moment with SIGTERM, SIGINT,
# SIGHUP, SIGQUIT or SIGKILL. A run ended by any but SIGKILL must leave
# through the game's own way out (exit code 0); after every run
# "glyfall.cfg" must be the old file or a complete new one. Prints the runs and the torn files (must be 0).
#   kill_runs.sh GLYFALL_BINARY DATA_DIR [RUNS]
set -uo pipefail
program=$(realpath "${1:?binary}")
data=$(realpath "${2:?data dir}")
runs=${3:-24}
old=$'level=2;\r\nmusic=off;\r\nsound=on;\r\ntextcolor=12;\r\nbkcolor=1;\r\n'
complete=$'^level=[0-9]+;\r\n(music=(on|off);\r\nsound=(on|off);\r\n)?textcolor=[0-9]+;\r\nbkcolor=[0-9]+;\r\n$'
RANDOM=${KILL_RUNS_SEED:-20240601}
torn=0 bad=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
signals=(TERM INT KILL HUP QUIT)
for ((run = 1; run <= runs; run++)); do
  dir="$work/run$run"
  mkdir "$dir"
  for file in "$data"/*; do ln -s "$file" "$dir/"; done
  printf '%s' "$old" > "$dir/glyfall.cfg"
  signal=${signals[RANDOM % ${#signals[@]}]}
  delay=$(printf '0.%03d' $((RANDOM % 1000)))
  ((RANDOM % 2)) && delay="1${delay#0}"
  (cd "$dir" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" \
    > "$dir/console.txt" 2>&1) &
  pid=$!
  # The random moment counts from the first console line: before it the
  # platform layer has not yet taken over the quit signals, and the
  # process simply dies (nothing is set up or written that early). A busy
  # machine may take seconds to get there.
  for ((i = 0; i < 3000; i++)); do
    [[ -s "$dir/console.txt" ]] && break
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.01
  done
  if [[ ! -s "$dir/console.txt" ]]; then
    echo "run $run: no console line (the game ended first, or took 30 s)"
    kill -9 "$pid" 2> /dev/null
    wait "$pid"
    bad=$((bad + 1))
    rm -rf "$dir"
    continue
  fi
  sleep "$delay"
  kill -s "$signal" "$pid" 2> /dev/null
  # A run that does not end by itself within 30 s after the signal hangs
  # (leaving takes a fraction of a second, a busy machine's too).
  for ((i = 0; i < 300; i++)); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2> /dev/null; then
    echo "run $run: still running 30 s after SIG$signal"
    kill -9 "$pid"
    bad=$((bad + 1))
  fi
  wait "$pid"
  status=$?
  if [[ $signal != KILL && $status -ne 0 ]]; then
    echo "run $run: SIG$signal after ${delay}s gave exit status $status"
    cat "$dir/console.txt"
    bad=$((bad + 1))
  fi
  content=$(cat "$dir/glyfall.cfg"; printf x)
  content=${content%x}
  if [[ "$content" != "$old" && ! "$content" =~ $complete ]]; then
    echo "run $run: torn glyfall.cfg after SIG$signal at ${delay}s:"
    od -c "$dir/glyfall.cfg" | head
    torn=$((torn + 1))
  fi
  rm -rf "$dir"
done
echo "kill runs: $runs, torn preference files: $torn, bad ends: $bad"
((torn == 0 && bad == 0))
