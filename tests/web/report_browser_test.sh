#!/usr/bin/env bash
# The browser build's report against the report tool: a made-up record of
# many days, the tool's page over it, then the site's report over the same
# record in Debian's headless chromium (report_browser_test.js).
#   report_browser_test.sh TOOLS_DIR DATA_DIR SITE_DIR REVIEW_DIR
set -euo pipefail
tools=$(realpath "${1:?tools dir}")
data=$(realpath "${2:?data dir}")
site=$(realpath "${3:?site dir}")
review=${4:?review dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$data"/*; do ln -s "$file" "$work/"; done
"$tools/glyfall_sample_record" "$work" 200000
"$tools/glyfall_report" "$work" > /dev/null
node "$(dirname "$0")/report_browser_test.js" "$site" "$work/glyfall.rec" \
  "$work/glyfall-report.html" "$review"
