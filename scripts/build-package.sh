#!/usr/bin/env bash
# Builds the Debian package from build/ (`cpack -G DEB`) and checks what it holds: both
# programs, the desktop entry and the icon, the declared run-time dependencies, and that both
# packed programs start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target wmsterm wmsterm-demohost
rm -f build/wmsterm_*.deb
(cd build && cpack -G DEB)
debs=(build/wmsterm_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "build-package: expected one package, got: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

fail() { echo "build-package: $deb: $*" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/wmsterm ./usr/bin/wmsterm-demohost ./usr/share/applications/wmsterm.desktop \
         ./usr/share/icons/hicolor/scalable/apps/wmsterm.svg; do
  grep -q " $f\$" <<<"$contents" || fail "does not hold $f"
done
for f in ./usr/bin/wmsterm ./usr/bin/wmsterm-demohost; do
  grep -E "^-rwxr-xr-x .* $f\$" <<<"$contents" >/dev/null || fail "$f is not executable"
done

[ "$(dpkg-deb -f "$deb" Package)" = wmsterm ] || fail "package name is not wmsterm"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6core6 libcurl4 libssl3 libsqlite3-0 qt6-qpa-plugins ca-certificates; do
  grep -qE "(^|, )$d( |,|\$)" <<<"$depends" || fail "does not depend on $d (Depends: $depends)"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
"$unpacked/usr/bin/wmsterm-demohost" --help >/dev/null || fail "the packed demo host does not start"
# The packed terminal starts and is still running its first screen when stopped (offscreen,
# with a home of its own so no real settings are read).
mkdir "$unpacked/home"
rc=0
HOME="$unpacked/home" QT_QPA_PLATFORM=offscreen timeout 3 "$unpacked/usr/bin/wmsterm" >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 124 ] || fail "the packed terminal ended at start (exit status $rc)"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$unpacked/usr/share/applications/wmsterm.desktop" || fail "invalid desktop entry"
fi

dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
echo "build-package: $deb holds the terminal, the demo host, the desktop entry and the icon"
