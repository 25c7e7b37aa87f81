#!/usr/bin/env bash
# Configures and builds one of the checking builds next to build/:
#   asan  build-asan/  the whole test suite under AddressSanitizer and
#                      UndefinedBehaviorSanitizer
#   tsan  build-tsan/  the timer, speaker and music player tests under
#                      ThreadSanitizer
#   fuzz  build-fuzz/  the libFuzzer targets of tests/fuzz (clang)
# Each is a preset of CMakePresets.json.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?usage: sanitizer-build.sh asan|tsan|fuzz}
jobs=${GLYFALL_JOBS:-$(nproc)}
dir="$top/build-$kind"
case "$kind" in
  asan | tsan | fuzz) (cd "$top" && cmake --preset "$kind" > /dev/null) ;;
esac

case "$kind" in
  asan)
    # Everything the tests run, but not the windowed game, the benchmarks
    # or the package.
    mapfile -t targets < <(cmake --build "$dir" --target help |
      sed -n 's/^\.\.\. \(glyfall_tests_[a-z_]*\|glyfall_data\|glyfall_tune_wav\|glyfall_report\|glyfall_sample_record\)$/\1/p')
    ;;
  tsan)
    targets=(glyfall_data glyfall_tests_platform glyfall_tests_music)
    ;;
  fuzz)
    mapfile -t targets < <(cmake --build "$dir" --target help |
      sed -n 's/^\.\.\. \(fuzz_[a-z_0-9]*\)$/\1/p')
    ;;
  *)
    echo "unknown build: $kind" >&2
    exit 2
    ;;
esac
cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
