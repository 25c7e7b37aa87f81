#!/usr/bin/env bash
# Runs one libFuzzer target of build-fuzz for a number of seconds, starting
# from its seed corpus in tests/corpus/<target>/. New inputs go to
# build-fuzz/corpus/<target>/, a crashing input to build-fuzz/artifacts/.
# Prints the number of executions; gives 77 (skipped) when build-fuzz has
# not been built.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: fuzz-run.sh TARGET [seconds]}
seconds=${2:-60}
dir="$top/build-fuzz"
program="$dir/tests/fuzz/fuzz_$target"
if [[ ! -x "$program" ]]; then
  echo "$program has not been built (tools/sanitizer-build.sh fuzz); skipped"
  exit 77
fi
seeds="$top/tests/corpus/$target"
work="$dir/corpus/$target"
artifacts="$dir/artifacts/$target"
mkdir -p "$work" "$artifacts"
log="$dir/fuzz-$target.log"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
"$program" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" "$work" "$seeds" > "$log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
echo "fuzz_$target: ${runs:-?} executions in ${seconds} s, exit status $status"
if ((status != 0)); then
  tail -60 "$log"
  ls "$artifacts"
fi
exit "$status"
