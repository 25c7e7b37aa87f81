#!/usr/bin/env bash
# Runs the tests of a checking build made by tools/sanitizer-build.sh:
#   asan  every test of build-asan (leaks count as errors)
#   tsan  the tests of the threaded rooms (tests/platform/timer, speaker, clock)
#         and of the music player (tests/music) in build-tsan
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
    # The suites of the rooms whose code runs on more than one thread: the
    # timer's thread, the speaker fed from it and the clocks they share, and
    # the music player on the timer; a new test there is picked up by its
    # folder.
    shopt -s nullglob
    files=("$top"/tests/platform/{timer,speaker,clock}/*.cpp "$top"/tests/music/*.cpp)
    suites=$(grep -ohE '^(TEST|TEST_F|TEST_P|TYPED_TEST)\(\s*[A-Za-z0-9_]+' "${files[@]}" |
      sed -E 's/.*\(\s*//' | sort -u | paste -sd '|')
    exec ctest --test-dir "$dir" --output-on-failure -j "$jobs" -R "^([A-Za-z0-9_]+/)?($suites)\."
    ;;
  *)
    echo "unknown build: $kind" >&2
    exit 2
    ;;
esac
