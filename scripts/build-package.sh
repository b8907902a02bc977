#!/usr/bin/env bash
# Builds the Debian package from build/ (`cpack -G DEB`) and checks what it holds: the three
# programs, their manual pages, the copyright and changelog, the desktop entry and the icon,
# the declared run-time dependencies, that the terminal loads no libcurl or OpenSSL at start,
# that the packed programs start, and that lintian finds neither an error nor a warning.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target wmsterm wmsterm-demohost wmsterm-provision package-docs
rm -f build/wmsterm_*.deb
(cd build && cpack -G DEB)
debs=(build/wmsterm_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "build-package: expected one package, got: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

fail() { echo "build-package: $deb: $*" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/wmsterm ./usr/bin/wmsterm-demohost ./usr/bin/wmsterm-provision \
         ./usr/share/applications/wmsterm.desktop \
         ./usr/share/icons/hicolor/scalable/apps/wmsterm.svg \
         ./usr/share/man/man1/wmsterm.1.gz ./usr/share/man/man1/wmsterm-demohost.1.gz \
         ./usr/share/man/man1/wmsterm-provision.1.gz \
         ./usr/share/doc/wmsterm/copyright ./usr/share/doc/wmsterm/changelog.gz; do
  grep -q " $f\$" <<<"$contents" || fail "does not hold $f"
done
for f in ./usr/bin/wmsterm ./usr/bin/wmsterm-demohost ./usr/bin/wmsterm-provision; do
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
# libcurl and OpenSSL are loaded at the first request (src/link/CurlLibrary), never at start.
needed=$(readelf -d "$unpacked/usr/bin/wmsterm" | grep NEEDED)
for lib in libcurl.so libssl.so libcrypto.so; do
  ! grep -qF "[$lib" <<<"$needed" || fail "the packed terminal links $lib: it is loaded at every start"
done
"$unpacked/usr/bin/wmsterm-demohost" --help >/dev/null || fail "the packed demo host does not start"
QT_QPA_PLATFORM=offscreen "$unpacked/usr/bin/wmsterm-provision" --help >/dev/null \
  || fail "the packed provisioning tool does not start"
# The packed terminal starts and is still running its first screen when stopped (offscreen,
# with a home of its own so no real settings are read).
mkdir "$unpacked/home"
rc=0
HOME="$unpacked/home" QT_QPA_PLATFORM=offscreen timeout 3 "$unpacked/usr/bin/wmsterm" >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 124 ] || fail "the packed terminal ended at start (exit status $rc)"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$unpacked/usr/share/applications/wmsterm.desktop" || fail "invalid desktop entry"
fi

# Policy as lintian checks it: informational hints are shown, errors and warnings fail.
rc=0
hints=$(lintian --info --fail-on error,warning "$deb" 2>&1) || rc=$?
grep -v '^running with root privileges' <<<"$hints" || true
[ "$rc" -eq 0 ] || fail "lintian finds errors or warnings"
if command -v man >/dev/null; then
  for page in wmsterm wmsterm-demohost wmsterm-provision; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l \
      "$unpacked/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page $page.1: $warnings"
  done
fi

dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
echo "build-package: $deb holds the terminal, the demo host, the provisioning tool, their manual pages, the desktop entry and the icon; lintian is clean"
