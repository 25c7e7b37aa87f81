#!/usr/bin/env bash
# Runs the tests of a checking build made by tools/sanitizer-build.sh:
#   asan  every test of build-asan (leaks count as errors)
#   tsan  the timer, speaker, clock and music player tests of build-tsan
# Gives 77 (skipped) when that build has not been made. GLYFALL_JOBS: tests
# run at once (all processors unless set; the suite sets what its test
# declares).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?usage: sanitizer-run.sh asan|tsan}
jobs=${GLYFALL_JOBS:-$(nproc)}
dir="$top/build-$kind"
if [[ ! -f "$dir/CTestTestfile.cmake" ]]; then
  echo "$dir has not been built (tools/sanitizer-build.sh $kind); skipped"
  exit 77
fi

case "$kind" in
  asan)
    export ASAN_OPTIONS=detect_leaks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    # The install test needs the windowed game, which this build leaves out.
    exec ctest --test-dir "$dir" --output-on-failure -j "$jobs" -E '^packaging\.'
    ;;
  tsan)
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    # The suites of the files that exercise the timer thread, the speaker
    # and the player; new files of these kinds are picked up by name.
    shopt -s nullglob
    files=("$top"/tests/platform/system_*.cpp "$top"/tests/platform/speaker_*.cpp
      "$top"/tests/platform/clock_*.cpp "$top"/tests/music/tune_player*.cpp
      "$top"/tests/music/music_sequences*.cpp "$top"/tests/music/*player*.cpp)
    suites=$(grep -ohE '^(TEST|TEST_F|TEST_P|TYPED_TEST)\(\s*[A-Za-z0-9_]+' "${files[@]}" |
      sed -E 's/.*\(\s*//' | sort -u | paste -sd '|')
    exec ctest --test-dir "$dir" --output-on-failure -j "$jobs" -R "^([A-Za-z0-9_]+/)?($suites)\."
    ;;
  *)
    echo "unknown build: $kind" >&2
    exit 2
    ;;
esac
