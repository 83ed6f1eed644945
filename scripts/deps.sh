#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libpugixml-dev libsqlite3-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang clang-format
  desktop-file-utils
  # libFuzzer, for the fuzz build
  libclang-rt-14-dev
  # the web build: the compiler, and the tools that unpack Debian's sources and make SQLite's
  # single-file source
  emscripten dpkg-dev tcl
  # the browser test: the browser, and node for its driver (tests/web/package.json)
  chromium nodejs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm comes with some builds of nodejs and is a package of its own in Debian's.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps.sh: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { "${sudo_cmd[@]}" apt-get update -qq && "${sudo_cmd[@]}" apt-get install -y -qq \
    --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "deps.sh: installing packages failed" >&2
  exit 1
fi
rm -f "$log"
echo "deps.sh: done"
