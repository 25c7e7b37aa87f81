#!/usr/bin/env bash
# Builds the web site with emscripten:
#   build_site.sh <native data dir> <build dir> [jobs]
# The site lands in <build dir>/site. Jobs: files compiled at once (all the
# processors unless given; the suite gives what its test declares).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
data=$1
out=$2
jobs=${3:-$(nproc)}
if ! command -v emcmake > /dev/null; then
  echo "emscripten is missing: install Debian's emscripten (./test does)" >&2
  exit 1
fi
# emscripten's tools need Debian's acorn, wherever node came from.
acorn=$(dpkg -L node-acorn 2> /dev/null | grep -m1 '/acorn/package.json$' || true)
if [[ -n "$acorn" ]]; then
  export NODE_PATH="$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}"
fi
mkdir -p "$out"
emcmake cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=Release \
  -DGLYFALL_NATIVE_DATA_DIR="$data" > "$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; exit 1; }
cmake --build "$out" -j "$jobs"
