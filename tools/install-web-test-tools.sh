#!/usr/bin/env bash
# The browser tests' own tools beside the Debian packages: npm, and in
# tests/web the pinned puppeteer-core (without its browser download: the
# tests drive Debian's chromium), html-validate and axe-core (the report
# page's checks; neither downloads anything more).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v npm > /dev/null; then
  echo "Installing: npm"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
fi
web="$top/tests/web"
if [[ ! -f "$web/node_modules/.package-lock.json" ||
      "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]]; then
  echo "Installing the browser tests' node modules"
  (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
