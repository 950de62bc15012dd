#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing (run as root).
set -eu

packages="cmake ninja-build g++ clang lld libclang-rt-14-dev ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
  zlib1g-dev libboost-dev libpng-dev libstb-dev libpoco-dev libenet-dev nlohmann-json3-dev
  libssl-dev ca-certificates libcurl4-openssl-dev rapidjson-dev
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth
  libopenal-dev libasound2-dev libsndfile1-dev libvorbis-dev libogg-dev libfluidsynth-dev
  libfreetype-dev fonts-dejavu-core timgm6mb-soundfont xdotool"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
fi
