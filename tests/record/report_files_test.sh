#!/usr/bin/env bash
# The report tool among odd files: a FIFO as the record or as the page
# never hangs it, a link in place of the page or its old draft is never
# written through, two reports at once both succeed, a folder that takes no
# page gets it written to the temporary folder (and the tool says where), and
# a record larger than the tool reads is reported from its newest games.
#   report_files_test.sh TOOLS_DIR
set -uo pipefail
report=$(realpath "${1:?tools dir}")/glyfall_report
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
# Generous: a hang never ends, a report on a busy machine does.
run() { timeout 120 "$report" "$@"; }
header='glyfall-record version=1'
game() {  # one small game begun on day $1
  printf 'begin when=2026-01-%02dT10:00:00 level=1 speed=1 range=1690 mode=1 defined=off\n' "$1"
  printf 'end how=exit score=0 clears=0 play=60000\n'
}

# A FIFO as the record, and a FIFO where the page goes.
mkdir "$work/fifo"
mkfifo "$work/fifo/glyfall.rec" "$work/fifo/glyfall-report.html"
page=$(run "$work/fifo") || fail "a FIFO record or page: the report hangs or fails ($?)"
[[ -f "$work/fifo/glyfall-report.html" && "$page" == "$work/fifo/glyfall-report.html" ]] ||
  fail "the page is not in place of the FIFO: '$page'"

# Links in place of the page and of the old shared draft.
mkdir "$work/links"
echo "someone else's" > "$work/victim-page"
echo "someone else's" > "$work/victim-draft"
ln -s "$work/victim-page" "$work/links/glyfall-report.html"
ln -s "$work/victim-draft" "$work/links/glyfall-report.html.new"
run "$work/links" > /dev/null || fail "linked page: the report failed"
[[ "$(cat "$work/victim-page")" == "someone else's" ]] || fail "written through the page's link"
[[ "$(cat "$work/victim-draft")" == "someone else's" ]] || fail "written through the draft's link"
[[ -f "$work/links/glyfall-report.html" && ! -L "$work/links/glyfall-report.html" ]] ||
  fail "the page is not a file of its own"

# Two reports at once, many times over.
mkdir "$work/twice"
{ echo "$header"; for day in $(seq 1 28); do game "$day"; done; } > "$work/twice/glyfall.rec"
both_failed=0
for ((i = 0; i < 40; i++)); do
  run "$work/twice" > /dev/null 2>&1 & first=$!
  run "$work/twice" > /dev/null 2>&1 & second=$!
  wait "$first" || both_failed=$((both_failed + 1))
  wait "$second" || both_failed=$((both_failed + 1))
done
((both_failed == 0)) || fail "$both_failed of 80 reports run two at a time failed"
leftovers=$(find "$work/twice" -name '*.new' | wc -l)
((leftovers == 0)) || fail "$leftovers drafts left behind"

# A folder that takes no page: one without write permission (not as root,
# who may write anywhere), and a folder standing where the page goes.
mkdir "$work/tmp" "$work/readonly" "$work/blocked" "$work/blocked/glyfall-report.html"
folders=(blocked)
[[ $(id -u) -ne 0 ]] && folders+=(readonly)
for folder in "${folders[@]}"; do
  { echo "$header"; game 1; } > "$work/$folder/glyfall.rec"
  [[ $folder == readonly ]] && chmod a-w "$work/readonly"
  page=$(TMPDIR="$work/tmp" run "$work/$folder" 2> "$work/$folder.err") ||
    fail "$folder: no page at all"
  [[ "$page" == "$work/tmp/"glyfall-report-*.html && -s "$page" ]] ||
    fail "$folder: the page is not in the temporary folder: '$page'"
  grep -qF "the page is at $page instead" "$work/$folder.err" || fail "$folder: it did not say where"
done

# A record larger than the tool reads: the newest games are reported.
mkdir "$work/large"
{
  echo "$header"
  game 1
  head -c $((65 * 1024 * 1024)) /dev/zero | tr '\0' 'x' | fold -w 99
  echo
  game 27
} > "$work/large/glyfall.rec"
run "$work/large" > /dev/null 2> "$work/large.err" || fail "a large record: the report failed"
grep -q "larger than 64 MB; the report covers its newest games" "$work/large.err" ||
  fail "the tool did not say it left the oldest part out"
grep -q "2026-01-27" "$work/large/glyfall-report.html" ||
  fail "the newest game is not in the report"

((failed == 0)) && echo "report files test passed"
exit "$failed"
