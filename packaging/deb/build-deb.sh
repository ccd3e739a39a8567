#!/usr/bin/env bash
# Makes the Debian package of libvantoul.so, its header, pkg-config file,
# CMake package file, the vantoul command and its manual page, from a build
# of the dist configuration (scripts/build.sh dist), with dpkg-deb.
# usage: build-deb.sh BUILD_DIR VERSION OUT_DIR
set -euo pipefail
build=$1 version=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# dpkg-shlibdeps looks for the package's own shlibs in debian/*/DEBIAN.
stage=$work/debian/vantoul
DESTDIR=$stage cmake --install "$build" --prefix /usr --strip >/dev/null
mkdir -p "$stage/DEBIAN" "$stage/usr/share/doc/vantoul"
gzip -9n "$stage/usr/share/man/man1/vantoul.1"
install -m 0644 "$here/copyright" "$stage/usr/share/doc/vantoul/copyright"
libdir=$(cd "$stage/usr" && dirname "$(find lib -name 'libvantoul.so.*.*' | head -1)")
soname=$(objdump -p "$stage/usr/$libdir"/libvantoul.so.*.* | awk '$1 == "SONAME" { print $2 }')
printf 'libvantoul %s vantoul (>= %s)\n' "${soname##*.so.}" "$version" >"$stage/DEBIAN/shlibs"
# A shared library in the system's folders: the loader's cache is renewed.
echo "activate-noawait ldconfig" >"$stage/DEBIAN/triggers"

mkdir -p "$work/debian"
printf 'Source: vantoul\n\nPackage: vantoul\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -xvantoul -l"$stage/usr/$libdir" \
  "$stage/usr/bin/vantoul" "$stage/usr/$libdir"/libvantoul.so.*.* 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')

sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$depends/" \
  -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$stage" | cut -f1)/" \
  "$here/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)

mkdir -p "$out"
deb=$out/vantoul_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
