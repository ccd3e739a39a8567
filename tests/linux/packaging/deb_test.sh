#!/usr/bin/env bash
# The Debian package in a clean root: dpkg installs it there (with its
# dependencies checked against this system's packages), the command runs in
# the root (chroot) with only the libraries it links, a C program is built
# against the installed header with pkg-config and with CMake's find_package,
# then dpkg removes the package and nothing of it is left.
# usage: deb_test.sh DEB
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
fail() { echo "FAIL: $*" >&2; exit 1; }

# A clean root with an empty dpkg database, but for the packages the .deb
# depends on, as this system has them (their files are not needed by dpkg).
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" \
  "$root/tmp"
touch "$root/var/lib/dpkg/available"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in $(echo "$depends" | tr ',' '\n' | sed 's/(.*//; s/|.*//; s/:.*//' | xargs); do
  dpkg-query -s "$package" >>"$root/var/lib/dpkg/status" || fail "no $package on this system"
  echo >>"$root/var/lib/dpkg/status"
  touch "$root/var/lib/dpkg/info/$(dpkg-query -W -f='${binary:Package}' "$package").list"
done
dpkg_root() { dpkg --root="$root" --force-script-chrootless "$@"; }
[ "$(id -u)" -eq 0 ] || dpkg_root() { dpkg --root="$root" --force-script-chrootless --force-not-root "$@"; }

dpkg_root -i "$deb"
[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' vantoul)" = "install ok installed" ] ||
  fail "not installed"
dpkg-query --admindir="$root/var/lib/dpkg" -L vantoul | sort >"$work/files"
for file in /usr/bin/vantoul /usr/include/vantoul/vantoul.h /usr/include/vantoul/vantoul_version.h \
  /usr/share/man/man1/vantoul.1.gz /usr/share/doc/vantoul/copyright; do
  grep -qx "$file" "$work/files" || fail "$file is not in the package"
done
libdir=$(dirname "$(grep -m1 '/libvantoul\.so\.[0-9]*$' "$work/files")")
for file in "$libdir/libvantoul.so" "$libdir/pkgconfig/vantoul.pc" \
  "$libdir/cmake/Vantoul/VantoulConfig.cmake"; do
  grep -qx "$file" "$work/files" || fail "$file is not in the package"
done

# The libraries the command links, but for its own, come from this system:
# a root that holds nothing else runs it, and finds libvantoul where the
# package put it.
for binary in "$root/usr/bin/vantoul" "$root$libdir"/libvantoul.so.*.*; do
  LD_LIBRARY_PATH=$root$libdir ldd "$binary" | awk '$2 == "=>" { print $3 } $1 ~ /^\// { print $1 }'
done | sort -u | grep -v "^$root" | while read -r library; do
  mkdir -p "$root$(dirname "$library")"
  cp -L "$library" "$root$library"
done
# chroot needs root; elsewhere a user namespace gives the same view.
in_root() {
  if [ "$(id -u)" -eq 0 ]; then
    chroot "$root" "$@"
  else
    unshare --map-root-user --root="$root" "$@"
  fi
}
version=$(dpkg-deb -f "$deb" Version)
shown=$(in_root /usr/bin/vantoul --version)
echo "$shown"
[ "$shown" = "vantoul $version (libvantoul $version)" ] || fail "vantoul --version: $shown"
converted=$(printf '\xa4\xa4\xa4\xe5 \xc6\xe8' | in_root /usr/bin/vantoul convert -f big5-uao -t utf-8)
[ "$converted" = "中文 あ" ] || fail "conversion gave: $converted"
printf '\xa4\xa4\xa4\xe5' >"$root/tmp/in.big5"
in_root /usr/bin/vantoul convert -f big5-uao -t utf-16le --bom /tmp/in.big5 -o /tmp/out.txt
[ "$(od -An -tx1 "$root/tmp/out.txt" | xargs)" = "ff fe 2d 4e 87 65" ] || fail "file conversion"
zcat "$root/usr/share/man/man1/vantoul.1.gz" | groff -man -Tutf8 -ww -z 2>"$work/man.log"
[ ! -s "$work/man.log" ] || fail "manual page: $(cat "$work/man.log")"

# The header as C99, with pkg-config's flags for the root, and the program
# run in the root.
export PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$root$libdir/pkgconfig
flags=$(pkg-config --cflags --libs vantoul)
echo "pkg-config: $flags"
[ "$(pkg-config --modversion vantoul)" = "$version" ] || fail "pkg-config version"
# shellcheck disable=SC2086
cc -std=c99 -Wall -Wextra -Werror -pedantic -o "$root/tmp/consumer" "$here/consumer/consumer.c" $flags
in_root /tmp/consumer || fail "the pkg-config program"
# CMake's package file, from the root's prefix.
cmake -S "$here/consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_C_COMPILER=cc \
  >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "find_package(Vantoul)"; }
cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "CMake build"; }
cp "$work/cmake/consumer" "$root/tmp/cmake-consumer"
in_root /tmp/cmake-consumer || fail "the CMake program"

dpkg_root --purge vantoul
[ -z "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' vantoul 2>/dev/null | grep installed)" ] ||
  fail "still installed"
while read -r file; do
  [ -d "$root$file" ] || [ ! -e "$root$file" ] || fail "$file is left after the removal"
done <"$work/files"
echo "installed, used and removed in a clean root"
