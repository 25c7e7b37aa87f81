#!/usr/bin/env bash
# Makes the Debian package with CPack into a temporary folder, unpacks it and
# checks that it carries the program, the desktop entry, the icons and the
# software-centre metainfo, and that the unpacked tree passes AppStream's
# check of the metainfo together with its desktop entry (offline: the
# homepage and the screenshot's address are not fetched).
set -euo pipefail
build_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
app_id=org.example.glyfall

cpack --config "$build_dir/CPackConfig.cmake" -B "$tmp/out" > "$tmp/cpack.txt" 2>&1 ||
  { cat "$tmp/cpack.txt"; fail "cpack"; }
debs=("$tmp"/out/glyfall_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "no package made"
dpkg-deb -x "${debs[0]}" "$tmp/root"

root="$tmp/root/usr"
[[ -x "$root/lib/glyfall/glyfall" ]] || fail "no program"
[[ -x "$root/bin/glyfall" ]] || fail "no launcher"
[[ -f "$root/share/applications/$app_id.desktop" ]] || fail "no desktop entry"
[[ -f "$root/share/metainfo/$app_id.metainfo.xml" ]] || fail "no metainfo"
for size in 32 48 64 128; do
  [[ -f "$root/share/icons/hicolor/${size}x${size}/apps/glyfall.png" ]] || fail "no ${size}px icon"
done

command -v appstreamcli > /dev/null || fail "appstreamcli missing (Debian package appstream)"
appstreamcli validate-tree --no-net --pedantic "$tmp/root" || fail "metainfo invalid in the package"
echo "package test passed"
