#!/usr/bin/env bash
# Opens the progress report in Debian's headless Chromium, as a player's
# browser would: a report over many days of made-up practice and one over
# no record at all. Each must load without a script error and draw every
# chart it has; then report_page_check.js runs html-validate and, at a
# laptop's and a phone's size, axe-core over each, and keeps screenshots
# for review.
#   report_browser_test.sh TOOLS_DIR DATA_DIR REVIEW_DIR
# Gives 77 (skipped) when the tools are not built; a missing Chromium is a
# failure (./test installs it).
set -euo pipefail
tools=$(realpath "${1:?tools dir}")
data=$(realpath "${2:?data dir}")
review=${3:?review dir}
for tool in glyfall_report glyfall_sample_record; do
  if [[ ! -x "$tools/$tool" ]]; then
    echo "$tools/$tool has not been built; skipped"
    exit 77
  fi
done
browser=$(command -v chromium || true)
if [[ -z "$browser" ]]; then
  echo "FAIL: chromium is not installed (tools/debian-packages.txt has it)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
[[ -d "$here/../web/node_modules/html-validate" && -d "$here/../web/node_modules/axe-core" ]] ||
  fail "the page checkers are not installed (tools/install-web-test-tools.sh)"

flags=(--headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --user-data-dir="$work/profile")
[[ $(id -u) -eq 0 ]] && flags+=(--no-sandbox)

# Loads the page; prints the root element's attributes the page's own
# script sets once every chart has a size.
open_page() {
  timeout 60 "$browser" "${flags[@]}" --enable-logging=stderr --v=0 --virtual-time-budget=5000 \
    --dump-dom "file://$1" 2> "$work/console.txt" | head -c 400 | tr -d '\n' |
    sed -n 's/.*\(<html[^>]*>\).*/\1/p'
  if grep -q "Uncaught" "$work/console.txt"; then
    grep "Uncaught" "$work/console.txt" >&2
    fail "a script error in $1"
  fi
}

for kind in practice empty; do
  folder="$work/$kind"
  mkdir -p "$folder"
  for file in "$data"/*; do ln -s "$file" "$folder/"; done
  [[ $kind == practice ]] && "$tools/glyfall_sample_record" "$folder" 400000
  page=$("$tools/glyfall_report" "$folder")
  [[ "$page" == "$folder/glyfall-report.html" && -s "$page" ]] || fail "no page at '$page'"
  root=$(open_page "$page")
  [[ "$root" != *data-script-error* ]] || fail "$kind: script error: $root"
  charts=$(sed -n 's/.*data-charts="\([0-9]*\)".*/\1/p' <<< "$root")
  drawn=$(sed -n 's/.*data-charts-drawn="\([0-9]*\)".*/\1/p' <<< "$root")
  [[ -n "$charts" && "$charts" == "$drawn" ]] || fail "$kind: $drawn of $charts charts drawn: $root"
  if [[ $kind == practice ]]; then
    ((charts >= 3)) || fail "only $charts charts"
    mkdir -p "$review"
    timeout 60 "$browser" "${flags[@]}" --window-size=1240,2700 --virtual-time-budget=5000 \
      --screenshot="$review/report.png" "file://$page" > /dev/null 2>&1
    [[ -s "$review/report.png" ]] || fail "no screenshot"
  else
    ((charts == 0)) || fail "an empty record with $charts charts"
    grep -q "No games are in the record yet" "$page" || fail "the empty page does not say so"
  fi
  echo "$kind: $drawn of $charts charts drawn, no script error"
  node "$here/report_page_check.js" "$page" "$review" "$kind" || fail "$kind: the page checks"
done
echo "screenshots: $review/report*.png"
