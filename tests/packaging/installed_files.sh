# Shared by the install and package tests: fail, the program's id, and the
# check that an installed tree under a prefix holds every file it should.
fail() { echo "FAIL: $*" >&2; exit 1; }
app_id=org.example.glyfall

check_installed_files() {
  local prefix=$1
  [[ -x "$prefix/lib/glyfall/glyfall" ]] || fail "no program"
  [[ -x "$prefix/lib/glyfall/glyfall_report" ]] || fail "no report program"
  [[ -x "$prefix/bin/glyfall" ]] || fail "no launcher"
  [[ -f "$prefix/share/applications/$app_id.desktop" ]] || fail "no desktop entry"
  [[ -f "$prefix/share/metainfo/$app_id.metainfo.xml" ]] || fail "no metainfo"
  [[ -f "$prefix/share/man/man6/glyfall.6.gz" ]] || fail "no manual page"
  local size
  for size in 32 48 64 128; do
    [[ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/glyfall.png" ]] || fail "no ${size}px icon"
  done
  [[ -f "$prefix/share/glyfall/font.24" ]] || fail "no data files"
}
