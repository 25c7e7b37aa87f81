#!/usr/bin/env bash
# Makes the Debian package with CPack into a temporary folder, unpacks it,
# checks that it carries every installed file (the program, the desktop
# entry, the icons, the software-centre metainfo...) and that the unpacked
# tree passes AppStream's check of the metainfo together with its desktop
# entry (offline: the homepage and the screenshot's address are not fetched).
set -euo pipefail
build_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

source "$(dirname "$0")/installed_files.sh"

cpack --config "$build_dir/CPackConfig.cmake" -B "$tmp/out" > "$tmp/cpack.txt" 2>&1 ||
  { cat "$tmp/cpack.txt"; fail "cpack"; }
debs=("$tmp"/out/glyfall_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "no package made"
dpkg-deb -x "${debs[0]}" "$tmp/root"

check_installed_files "$tmp/root/usr"

command -v appstreamcli > /dev/null || fail "appstreamcli missing (Debian package appstream)"
appstreamcli validate-tree --no-net --pedantic "$tmp/root" || fail "metainfo invalid in the package"
echo "package test passed"
