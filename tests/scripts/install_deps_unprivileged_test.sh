#!/usr/bin/env bash
# Runs the read-only check of the dependency step as an unprivileged user:
# as "nobody" when the tests run as root, else as the calling user.
#   install_deps_unprivileged_test.sh INSTALL_DEPS DEPS
set -euo pipefail
install_deps=$1 deps=$2
if [ "$(id -u)" -eq 0 ]; then
  exec runuser -u nobody -- "$install_deps" --check "$deps"
fi
exec "$install_deps" --check "$deps"
