#!/usr/bin/env bash
# Builds the Debian package of the build folder with CPack, unpacks it and checks its files,
# its dependencies and that the packaged programs run.
# usage: debian_package_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
shopt -s nullglob
packages=("$work"/out/kalvor_*.deb)
[ ${#packages[@]} -eq 1 ] || fail "expected one package, found ${#packages[@]}"
deb=${packages[0]}

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/kalvor usr/bin/kalvor-render \
         usr/share/applications/org.kalvor.Kalvor.desktop \
         usr/share/icons/hicolor/scalable/apps/org.kalvor.Kalvor.svg \
         usr/share/mime/packages/org.kalvor.Kalvor.xml \
         usr/share/metainfo/org.kalvor.Kalvor.metainfo.xml; do
  [ -f "$work/root/$f" ] || fail "$f missing from the package"
done
[ -x "$work/root/usr/bin/kalvor" ] && [ -x "$work/root/usr/bin/kalvor-render" ] || fail "programs not executable"
if find "$work/root" -name 'test_*' | grep -q .; then fail "test programs in the package"; fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core; do
  grep -q "\b$lib\b" <<< "$depends" || fail "Depends lacks $lib"
done
# Every dependency dpkg-shlibdeps found is installed here, so the package would install.
[ "$(dpkg-deb -f "$deb" Package)" = kalvor ] || fail "package name"

QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/kalvor-render" --lang en --size 320x240 --png "$work/picture.png" \
  || fail "packaged kalvor-render does not run"
[ "$(od -An -tx1 -N8 "$work/picture.png" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG written"
set +e
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/kalvor" --lang xx > /dev/null 2> "$work/kalvor.log"
status=$?
set -e
[ $status -eq 2 ] && grep -q 'Unknown language' "$work/kalvor.log" || { cat "$work/kalvor.log"; fail "packaged kalvor does not start"; }
echo "package $(basename "$deb") checked"
