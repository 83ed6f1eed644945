#!/usr/bin/env bash
# Installs the build into a scratch prefix, moves the prefix elsewhere, and checks that the
# installed game and level tool run from another working folder and find their resources,
# and that the desktop entry, metainfo and icons are where a Debian desktop looks for them.
# Arguments: CMAKE BUILD_DIR BINDIR DATADIR APP_ID (the last three as GNUInstallDirs gives them).
set -euo pipefail
cmake=$1 build=$2 bindir=$3 datadir=$4 app=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/staged" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
# Nothing may depend on the prefix the files were installed under.
mv "$work/staged" "$work/moved"
prefix=$work/moved
share=$prefix/$datadir

for file in "$bindir/meadowdash" "$bindir/meadowdash-levels"; do
  [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
for file in meadowdash/Levels/level_0_0.xml meadowdash/Languages/values.txt \
    meadowdash/GDPR/values.txt "applications/$app.desktop" "metainfo/$app.metainfo.xml"; do
  [ -s "$share/$file" ] || fail "$datadir/$file is missing"
done
[ "$(find "$share/meadowdash/Levels" -name 'level_*.xml' | wc -l)" = \
  "$(find "$(dirname "$0")/../../data/Levels" -name 'level_*.xml' | wc -l)" ] ||
  fail "not every level file is installed"
[ -z "$(find "$share/meadowdash" -name README.md)" ] || fail "a maintainers' note is installed"

# A PNG's IHDR chunk holds the width and height as big-endian numbers at bytes 16 to 23.
for size in 64 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app.png
  [ -s "$icon" ] || fail "the ${size}x${size} icon is missing"
  read -r -a bytes < <(od -An -tu1 -j16 -N8 "$icon")
  width=$(( (bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3] ))
  height=$(( (bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7] ))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "the ${size}x${size} icon is ${width}x${height}"
done

entry=$share/applications/$app.desktop
grep -qx "Icon=$app" "$entry" || fail "the desktop entry does not name the icon $app"
grep -qx "Exec=meadowdash" "$entry" || fail "the desktop entry does not start meadowdash"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate refused the desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" >"$work/metainfo.log" 2>&1 ||
    { cat "$work/metainfo.log" >&2; fail "appstreamcli refused the metainfo"; }
fi

# Started from / with nothing pointing at the resources, as a desktop launcher starts it.
unset MEADOWDASH_RESOURCES MEADOWDASH_DATA_DIR
status=0
(cd / && "$prefix/$bindir/meadowdash" --headless --frames 30 --data-dir "$work/saves") \
  >"$work/game.out" 2>"$work/game.err" || status=$?
[ "$status" = 0 ] || { cat "$work/game.err" >&2; fail "the installed game exited with $status"; }
# A missing resource folder, language file or font shows as a warning.
if grep -E '^\[(error|warning)\]' "$work/game.err" >&2; then
  fail "the installed game reported the lines above"
fi
[ -n "$(ls -A "$work/saves" 2>/dev/null)" ] || fail "the game saved nothing under --data-dir"

status=0
(cd / && "$prefix/$bindir/meadowdash-levels" validate) >"$work/levels.out" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/levels.out" >&2; fail "the installed level tool exited with $status"; }
grep -q 'levels checked, no problems' "$work/levels.out" ||
  fail "the installed level tool did not check the levels: $(cat "$work/levels.out")"
echo "installed game and level tool run from a moved prefix"
