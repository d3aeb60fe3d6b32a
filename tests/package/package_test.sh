#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a scratch
# root and checks that every program, the desktop entries, their icons, the
# AppStream metainfo and the manual are where the entries say, and that the
# package depends on the Qt, QScintilla and SQLite packages the programs link.
# usage: package_test.sh BUILD_DIR SOURCE_DIR PROGRAM...
set -uo pipefail
build=$1
source=$2
shift 2
programs=("$@")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
deb=$(ls "$scratch"/out/*.deb)
root=$scratch/root
dpkg-deb -x "$deb" "$root"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqscintilla2-qt6 libsqlite3; do
  [[ $depends == *"$library"* ]] || fail "the package does not depend on $library (Depends: $depends)"
done

for program in "${programs[@]}"; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is missing"
  entry=$(grep -l "^Exec=$program\b" "$root"/usr/share/applications/*.desktop 2>/dev/null | head -1)
  if [ -z "$entry" ]; then
    fail "no desktop entry starts $program"
    continue
  fi
  desktop-file-validate "$entry" || fail "$(basename "$entry") is not a valid desktop entry"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -n "$(find "$root/usr/share/icons/hicolor" -path "*/apps/$icon.png" -o -path "*/apps/$icon.svg" 2>/dev/null)" ] ||
    fail "icon $icon of $(basename "$entry") is not in the hicolor theme"
  id=$(basename "$entry" .desktop)
  metainfo=$root/usr/share/metainfo/$id.metainfo.xml
  if [ -f "$metainfo" ]; then
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
      fail "$id.metainfo.xml does not launch $id.desktop"
    appstreamcli validate --no-net --no-color "$metainfo" >"$scratch/appstream.log" 2>&1 ||
      { cat "$scratch/appstream.log"; fail "$id.metainfo.xml is not valid"; }
  else
    fail "no metainfo for $id"
  fi
done

if [ -d "$source/docs/manual" ]; then
  [ -f "$root/usr/share/doc/pellux/manual/index.html" ] || fail "the manual is not in usr/share/doc/pellux/manual"
fi

[ $status -eq 0 ] && echo "package contents as the desktop entries say: ${programs[*]}"
exit $status
