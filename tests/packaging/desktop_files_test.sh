#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the MIME type of settings files pass their
# validators, and the MIME database built from the type knows *.kcf by name and by content.
# usage: desktop_files_test.sh RESOURCE_FOLDER KALVOR_RENDER
set -euo pipefail
resources=$1
render=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$resources/org.kalvor.Kalvor.desktop" > "$work/desktop.log" 2>&1 || { cat "$work/desktop.log"; fail "desktop entry"; }
# Hints count too: two main categories would list the program twice in a menu.
if [ -s "$work/desktop.log" ]; then cat "$work/desktop.log"; fail "desktop entry has remarks"; fi
grep -qx 'Exec=kalvor %f' "$resources/org.kalvor.Kalvor.desktop" || fail "Exec without %f"
grep -qx 'MimeType=application/x-kalvor-settings;' "$resources/org.kalvor.Kalvor.desktop" || fail "no MimeType"

appstreamcli validate --no-net "$resources/org.kalvor.Kalvor.metainfo.xml" || fail "metainfo"

mkdir -p "$work/mime/packages"
cp "$resources/org.kalvor.Kalvor.mime.xml" "$work/mime/packages/org.kalvor.Kalvor.xml"
update-mime-database "$work/mime"
grep -q 'application/x-kalvor-settings:\*\.kcf' "$work/mime/globs2" || fail "glob *.kcf not in the database"
[ -f "$work/mime/application/x-kalvor-settings.xml" ] || fail "type not in the database"
grep -aq 'Kalvor Simulation' "$work/mime/magic" || fail "magic not in the database"

# The magic is what the settings writer puts on the first line.
QT_QPA_PLATFORM=offscreen "$render" --save "$work/written.kcf" 2> "$work/render.log" || { cat "$work/render.log"; fail "render tool"; }
first=$(head -n 1 "$work/written.kcf" | tr -d '\r')
[ "$first" = "Kalvor Simulation" ] || fail "first line of a settings file is '$first'"
echo "desktop files valid"
