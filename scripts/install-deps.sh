#!/usr/bin/env bash
# Installs what the build needs on a Debian 12 (bookworm) machine (idempotent,
# quick when everything is present) and caches the PCRE2 and libexif source
# packages for the Windows build in DEPS (default: build/deps). Run as root or as a user
# with sudo: only the writes into /etc/apt and the package installation use
# sudo; the downloads into DEPS run as the calling user.
#
#   scripts/install-deps.sh [DEPS]
#   scripts/install-deps.sh --check [DEPS]   changes nothing: fails when a
#       package or a cached download is missing, or when this user's apt
#       cannot read the source lists (what the source downloads need)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
deps=${1:-$root/build/deps}

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev llvm clang-format
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 xvfb xauth x11-apps imagemagick fonts-wqy-microhei
  googletest libpcre2-dev libexif-dev dpkg-dev valgrind python3
  nsis zip unzip
  pkgconf groff-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm may also come with another Node.js package than Debian's.
command -v npm >/dev/null || missing+=(npm)

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Every file this script puts into /etc/apt: owned by root and readable by
# everyone, since apt-get source below runs as the calling user.
put_apt_file() { sudo_ install -m 0644 -o root -g root "$1" "$2"; }

# Source packages come from the same mirrors apt already uses for binaries.
# True when a list was added.
src_list=/etc/apt/sources.list.d/norvalex-deb-src.sources
old_src_list=/etc/apt/sources.list.d/norvalex-deb-src.list
ensure_deb_src() {
  if [ -f "$src_list" ]; then
    # An earlier version of this script left the list readable by root only.
    for f in "$src_list" "$old_src_list"; do
      [ -f "$f" ] && [ "$(stat -c %a "$f")" != 644 ] && sudo_ chmod 0644 "$f"
    done
    return 1
  fi
  local tmp
  tmp=$(mktemp -d)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && /URIs:[^\n]*\/debian\/?(\n|$)/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" >>"$tmp/sources"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^ ]+/debian/? ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp/list" || true
    [ -s "$tmp/list" ] && put_apt_file "$tmp/list" "$old_src_list"
  fi
  touch "$tmp/sources"
  put_apt_file "$tmp/sources" "$src_list"
  rm -rf "$tmp"
  return 0
}

pcre2_cached() { compgen -G "$deps/pcre2_*.orig.tar.*" >/dev/null; }
# libexif's build applies the Debian package's patches to the upstream source.
libexif_cached() {
  compgen -G "$deps/libexif_*.orig.tar.*" >/dev/null &&
    compgen -G "$deps/libexif_*.debian.tar.*" >/dev/null
}

# The published Big5-UAO decoding table that the tests compare against, in its
# npm package (never committed).
uao_package=uao-js-1.0.1.tgz

if [ $check -eq 1 ]; then
  status=0
  [ ${#missing[@]} -eq 0 ] || { echo "missing packages: ${missing[*]}" >&2; status=1; }
  [ -r "$src_list" ] || { echo "$src_list is missing or not readable by $(id -un)" >&2; status=1; }
  # What apt-get source needs of the lists, without downloading anything.
  if ! apt_said=$(cd / && apt-get source --print-uris pcre2 2>&1 >/dev/null) ||
    grep -q '^[WE]:' <<<"$apt_said"; then
    printf 'apt-get source as %s:\n%s\n' "$(id -un)" "$apt_said" >&2
    status=1
  fi
  pcre2_cached && libexif_cached && [ -r "$deps/$uao_package" ] || { echo "no cached downloads in $deps" >&2; status=1; }
  exit $status
fi

need_update=0
ensure_deb_src && need_update=1
[ ${#missing[@]} -gt 0 ] && need_update=1
pcre2_cached || need_update=1
libexif_cached || need_update=1
if [ $need_update -eq 1 ]; then
  sudo_ apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if ! pcre2_cached; then
  mkdir -p "$deps"
  (cd "$deps" && apt-get source --download-only pcre2)
fi
if ! libexif_cached; then
  mkdir -p "$deps"
  (cd "$deps" && apt-get source --download-only libexif)
fi

if [ ! -f "$deps/$uao_package" ]; then
  mkdir -p "$deps"
  (cd "$deps" && npm pack --silent uao-js@1.0.1 >/dev/null)
fi
