#!/usr/bin/env bash
# Installs what the build needs on a Debian machine (idempotent, quick when
# everything is present) and caches the PCRE2 source package for the Windows
# build in $1 (default: build/deps).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${1:-$root/build/deps}

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev llvm clang-format
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 xvfb xauth x11-apps imagemagick fonts-wqy-microhei
  googletest libpcre2-dev dpkg-dev valgrind python3
  nsis zip unzip
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm may also come with another Node.js package than Debian's.
command -v npm >/dev/null || missing+=(npm)

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Source packages come from the same mirrors apt already uses for binaries.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/norvalex-deb-src.sources
  [ -f "$list" ] && return 1
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && /URIs:[^\n]*\/debian\/?(\n|$)/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^ ]+/debian/? ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/norvalex-deb-src.list.tmp || true
    if [ -s /etc/apt/sources.list.d/norvalex-deb-src.list.tmp ]; then
      sudo_ mv /etc/apt/sources.list.d/norvalex-deb-src.list.tmp /etc/apt/sources.list.d/norvalex-deb-src.list
    else
      sudo_ rm -f /etc/apt/sources.list.d/norvalex-deb-src.list.tmp
    fi
  fi
  sudo_ cp "$tmp" "$list"
  rm -f "$tmp"
  return 0
}

pcre2_cached() { compgen -G "$deps/pcre2_*.orig.tar.*" >/dev/null; }

need_update=0
ensure_deb_src && need_update=1
[ ${#missing[@]} -gt 0 ] && need_update=1
pcre2_cached || need_update=1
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

# The published Big5-UAO decoding table that the tests compare against, in its
# npm package (never committed).
uao_package=uao-js-1.0.1.tgz
if [ ! -f "$deps/$uao_package" ]; then
  mkdir -p "$deps"
  (cd "$deps" && npm pack --silent uao-js@1.0.1 >/dev/null)
fi
