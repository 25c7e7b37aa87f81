#!/usr/bin/env bash
# Installs the game into a temporary prefix, runs the installed launcher
# under SDL's offscreen video and dummy audio until the game waits in its
# READY dialog, then ends it with SIGTERM. Checks the prepared working
# directory, that no settings file was written, and the exit code; and the
# installed desktop entry and software-centre metainfo.
set -euo pipefail
build_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
export XDG_DATA_HOME="$tmp/xdg"
work="$XDG_DATA_HOME/glyfall"
source "$(dirname "$0")/installed_files.sh"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"

cmake --install "$build_dir" --prefix "$prefix" > /dev/null
check_installed_files "$prefix"

"$prefix/bin/glyfall" --help | grep -q "Usage: glyfall" || fail "--help"
"$prefix/bin/glyfall" --version | grep -q "^glyfall [0-9]" || fail "--version"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry invalid"
fi

# The metainfo: valid without errors, warnings or pedantic notes (offline:
# the homepage and the screenshot's address are not fetched), its id the
# desktop entry's name, its release the program's version, and the
# screenshot's size that of docs/screenshot.png, the picture published at
# its address.
command -v appstreamcli > /dev/null || fail "appstreamcli missing (Debian package appstream)"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "metainfo invalid"
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $app_id.desktop"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$("$prefix/bin/glyfall" --version | sed -n 's/^glyfall \([0-9.]*\).*/\1/p')
# the day of the changelog's newest entry, as written there
day=$(sed -n 's/^ -- .*  [A-Z][a-z][a-z], \([0-9]* [A-Z][a-z][a-z] [0-9]*\) .*/\1/p' \
  "$source_dir/packaging/changelog" | head -n 1)
release="<release version=\"$version\" date=\"$(date -d "$day" +%F)\"/>"
grep -qF "$release" "$metainfo" || fail "metainfo has no $release"
png_size=$(od -An -tu1 -j16 -N8 "$source_dir/docs/screenshot.png" |
  awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
read -r png_width png_height <<< "$png_size"
grep -q "width=\"$png_width\" height=\"$png_height\"" "$metainfo" ||
  fail "metainfo screenshot size is not ${png_width}x$png_height"

# The opening would play first; the setup file (the player's own) skips it.
mkdir -p "$work"
printf 'openingonoff=off;\r\n' > "$work/glyfall2.cfg"

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/glyfall" > "$tmp/out.txt" 2>&1 &
pid=$!
# Calibration takes three to four seconds; then the tunes are restored and
# graphics start. Wait for the tunes (a busy machine may take a while), then
# give the READY dialog a moment.
for _ in $(seq 1 600); do
  [[ -f "$work/music3.mus" ]] && break
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
sleep 2
kill -0 "$pid" 2> /dev/null || { cat "$tmp/out.txt"; fail "the game ended early"; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || { cat "$tmp/out.txt"; fail "exit code $status"; }

for tune in schmus music1 music2 music3; do
  [[ -f "$work/$tune.mus" && ! -L "$work/$tune.mus" ]] || fail "tune $tune.mus missing"
done
[[ -L "$work/font.24" ]] || fail "font.24 not linked"
[[ "$(readlink "$work/font.24")" == "$prefix"/*"/font.24" ]] || fail "link target $(readlink "$work/font.24")"
[[ ! -e "$work/glyfall.cfg" ]] || fail "glyfall.cfg written before the first GO"
[[ -f "$work/glyfall2.cfg" && ! -L "$work/glyfall2.cfg" ]] || fail "setup file touched"

# A second start refreshes links (e.g. after an upgrade) and keeps the
# player's files.
printf 'level=2;\r\n' > "$work/glyfall.cfg"
rm "$work/font.15"
ln -s "$prefix/share/glyfall/gone.dat" "$work/gone.dat"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/glyfall" > "$tmp/out2.txt" 2>&1 &
pid=$!
# The launcher prepares the folder before it starts the game; a loaded
# machine may take a while to get there.
for _ in $(seq 1 300); do
  [[ -L "$work/font.15" && ! -L "$work/gone.dat" ]] && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || true
[[ -L "$work/font.15" ]] || fail "font.15 not relinked"
[[ ! -e "$work/gone.dat" && ! -L "$work/gone.dat" ]] || fail "stale link kept"
[[ "$(cat "$work/glyfall.cfg")" == $'level=2;\r' ]] || fail "settings touched"
# The report over the (still empty) record.
page=$("$prefix/bin/glyfall" --report) || fail "--report"
[[ "$page" == "$work/glyfall-report.html" && -s "$page" ]] || fail "--report printed '$page'"
grep -q "No games are in the record yet" "$page" || fail "the empty report does not say so"
# A relative XDG_DATA_HOME is ignored (HOME's folder is used); a relative
# HOME alone is refused with a clear line.
mkdir -p "$tmp/home" "$tmp/elsewhere"
page=$(cd "$tmp/elsewhere" && XDG_DATA_HOME=relative HOME="$tmp/home" "$prefix/bin/glyfall" --report) ||
  fail "--report with a relative XDG_DATA_HOME"
[[ "$page" == "$tmp/home/.local/share/glyfall/glyfall-report.html" && -s "$page" ]] ||
  fail "a relative XDG_DATA_HOME: --report printed '$page'"
if (cd "$tmp/elsewhere" && env -u XDG_DATA_HOME HOME=relative "$prefix/bin/glyfall" --report \
      2> "$tmp/relative.err"); then
  fail "--report with a relative HOME went on"
fi
grep -q "absolute path" "$tmp/relative.err" || fail "a relative HOME: no clear line"
[[ ! -e "$tmp/elsewhere/relative" ]] || fail "a relative HOME made a folder where it was started"
echo "install test passed"
