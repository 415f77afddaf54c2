#!/usr/bin/env bash
# Installs the Debian packages Veka needs, and only those that are missing.
#   scripts/install-deps.sh          what building and playing needs
#   scripts/install-deps.sh --test   also what the tests need (Xvfb, Mesa, Mono, clang's libFuzzer)
#   scripts/install-deps.sh --web    also what the browser build needs (emscripten; the sources come with
#                                    scripts/web-deps.sh), --web-test with the browser that tests it
set -euo pipefail

build=(cmake ninja-build make g++ pkg-config git ccache zlib1g-dev
       libglm-dev nlohmann-json3-dev libfmt-dev libcli11-dev libstb-dev
       libbox2d-dev libbullet-dev librecast-dev
       libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev
       libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
       libgtest-dev libgmock-dev libbenchmark-dev
       libgl1-mesa-dri libcurl4-openssl-dev lld)
testing=(xvfb xauth mono-runtime mono-mcs clang libclang-rt-14-dev)
web=(emscripten nodejs ca-certificates debian-archive-keyring)
web_testing=(chromium)

wanted=("${build[@]}")
case "${1:-}" in
  --test) wanted+=("${testing[@]}") ;;
  --web) wanted+=("${web[@]}") ;;
  --web-test) wanted+=("${web[@]}" "${web_testing[@]}") ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "install-deps: every package is present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "install-deps: these packages are missing and this user cannot install them: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
echo "install-deps: done"
