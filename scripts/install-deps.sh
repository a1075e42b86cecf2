#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, skipping
# whatever is already there so a second run costs a few dpkg queries.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libgles-dev libegl-dev libgl1-mesa-dri libpng-dev
  libbullet-dev libsodium-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool imagemagick python3
  clang libclang-rt-14-dev
  # The sound generators: synthesis, voices, the MIDI renderer and its bank, the encoder.
  sox libsox-fmt-all espeak-ng fluidsynth fluid-soundfont-gm python3-mido vorbis-tools
  # The web build's browser check (scripts/web.sh installs the build's own tools).
  chromium nodejs
)
# npm comes with a node that is not Debian's, and Debian's npm would conflict with it.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
