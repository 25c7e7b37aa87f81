#!/usr/bin/env bash
# Configures and builds one of the checking builds next to build/:
#   asan  build-asan/  the whole test suite under AddressSanitizer and
#                      UndefinedBehaviorSanitizer
#   tsan  build-tsan/  the timer, speaker and music player tests under
#                      ThreadSanitizer
#   fuzz  build-fuzz/  the libFuzzer targets of tests/fuzz (clang)
# -O1 keeps the stacks readable and the build short; -g1 gives line numbers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?usage: sanitizer-build.sh asan|tsan|fuzz}
jobs=${GLYFALL_JOBS:-$(nproc)}
flags="-O1 -g1"

case "$kind" in
  asan)
    dir="$top/build-asan"
    # GCC's -Wmaybe-uninitialized misfires inside the standard library once
    # the sanitizers instrument it.
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags -Wno-maybe-uninitialized" \
      -DGLYFALL_SANITIZE=address,undefined > /dev/null
    # Everything the tests run, but not the windowed game, the benchmarks
    # or the package.
    mapfile -t targets < <(cmake --build "$dir" --target help |
      sed -n 's/^\.\.\. \(glyfall_tests_[a-z_]*\|glyfall_data\|glyfall_tune_wav\|glyfall_report\|glyfall_sample_record\)$/\1/p')
    ;;
  tsan)
    dir="$top/build-tsan"
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags -Wno-maybe-uninitialized" \
      -DGLYFALL_SANITIZE=thread > /dev/null
    targets=(glyfall_data glyfall_tests_platform glyfall_tests_music)
    ;;
  fuzz)
    dir="$top/build-fuzz"
    CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" -DGLYFALL_TESTS=OFF -DGLYFALL_FUZZ=ON \
      -DGLYFALL_SANITIZE=fuzzer-no-link,address,undefined > /dev/null
    mapfile -t targets < <(cmake --build "$dir" --target help |
      sed -n 's/^\.\.\. \(fuzz_[a-z_0-9]*\)$/\1/p')
    ;;
  *)
    echo "unknown build: $kind" >&2
    exit 2
    ;;
esac
cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
