#!/usr/bin/env bash
# The web build: Debian's emscripten, the libraries built from Debian's source
# packages into build/web/prefix, then the game.
#   scripts/web.sh            install the tools, build the libraries (once) and the game
#   scripts/web.sh --serve    the same, then serve build/web on http://127.0.0.1:8080
#   scripts/web.sh --test     the same, then play the page in a phone-sized headless
#                             Chromium (web/check.cjs), measure the desktop build
#                             (build/release) beside it, and check that the node runner
#                             plays the desktop build's game (web/same_game.py);
#                             screenshots and report.json in build/web/shots
# Everything it makes stays under build/web/ (src/, prefix/, the game's build dirs).
# A library already in the prefix is not built again; remove its stamp in
# build/web/prefix/.built/ (or the prefix) to rebuild it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
web=$root/build/web
src=$web/src
prefix=$web/prefix
stamps=$prefix/.built
jobs=${PULP_JOBS:-8}
serve=0
check=0
case "${1:-}" in
  --serve) serve=1 ;;
  --test) check=1 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--serve | --test]" >&2; exit 2 ;;
esac

log() { printf '[web] %s\n' "$*"; }

# --- tools ---------------------------------------------------------------
# Installing and adding sources want root: as it is, or through sudo (as scripts/install-deps.sh).
as_root=()
if [[ $(id -u) -ne 0 ]] && command -v sudo > /dev/null; then as_root=(sudo); fi
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
tools=(emscripten nodejs fonts-dejavu-core dpkg-dev autoconf automake libtool pkg-config cmake ninja-build python3 make)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# apt-get source needs deb-src entries for the archive the machine already uses.
if ! grep -rqs '^\(Types: deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  log "adding deb-src entries"
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources > /dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.list > /dev/null
  fi
  apt_get update -q
elif ((${#missing[@]})); then
  apt_get update -q
fi
if ((${#missing[@]})); then
  log "installing ${missing[*]}"
  apt_get install -y -q "${missing[@]}"
fi

# Node 18+ has a fetch() that cannot read local files, and emscripten's output
# prefers it: configure checks that run a test program would fail. A node that
# is not Debian's does not see Debian's acorn, which emcc needs.
export NODE_OPTIONS=--no-experimental-fetch
export NODE_PATH=/usr/share/nodejs
# pkg-config must see the prefix and nothing of the host.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
unset PKG_CONFIG_PATH

mkdir -p "$src" "$prefix" "$stamps"

# fetch PACKAGE: unpacks the Debian source package into $src and prints its dir.
# The mirror may list a security version it does not hold: older listed ones follow.
fetch() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  if [[ -z $dir ]]; then
    local versions v
    versions=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq)
    for v in $versions; do
      (cd "$src" && apt-get source -q "$pkg=$v" >&2) && break
    done
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
    [[ -n $dir ]] || { echo "web.sh: could not fetch the source of $pkg" >&2; exit 1; }
  fi
  echo "$dir"
}

cmake_lib() {  # cmake_lib SOURCE_DIR BUILD_NAME CMAKE_OPTIONS...
  local dir=$1 name=$2
  shift 2
  emcmake cmake -S "$dir" -B "$web/lib-build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$web/lib-build/$name.log"
  cmake --build "$web/lib-build/$name" -j"$jobs" >> "$web/lib-build/$name.log"
  cmake --install "$web/lib-build/$name" >> "$web/lib-build/$name.log"
}

# library NAME FUNCTION: builds once, reports the time it took.
library() {
  local name=$1 fn=$2
  if [[ -f $stamps/$name ]]; then
    log "$name: in the prefix ($(cat "$stamps/$name"))"
    return
  fi
  log "$name: building"
  mkdir -p "$web/lib-build"
  local start=$SECONDS
  "$fn"
  echo "built in $((SECONDS - start)) s" > "$stamps/$name"
  log "$name: built in $((SECONDS - start)) s"
}

build_zlib() {
  local dir; dir=$(fetch zlib)
  rm -rf "$web/lib-build/zlib" && cp -a "$dir" "$web/lib-build/zlib"
  (cd "$web/lib-build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j"$jobs" libz.a && emmake make install) > "$web/lib-build/zlib.log"
}
build_libpng() {
  cmake_lib "$(fetch libpng1.6)" libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
}
build_freetype() {
  # Against the prefix's zlib: FreeType's own copy clashes with it at link time.
  cmake_lib "$(fetch freetype)" freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2() {
  cmake_lib "$(fetch libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}
build_sdl2_mixer() {
  cmake_lib "$(fetch libsdl2-mixer)" sdl2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
build_sdl2_ttf() {
  cmake_lib "$(fetch libsdl2-ttf)" sdl2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
build_bullet() {
  cmake_lib "$(fetch bullet)" bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_EXTRA_LIBS=OFF
}
build_libsodium() {
  local dir; dir=$(fetch libsodium)
  rm -rf "$web/lib-build/libsodium" && cp -a "$dir" "$web/lib-build/libsodium"
  # The Debian source carries no generated configure script.
  (cd "$web/lib-build/libsodium" && autoreconf -fi &&
     emconfigure ./configure --prefix="$prefix" --disable-shared --enable-static --without-pthreads \
       --disable-ssp --disable-asm --disable-pie &&
     emmake make -j"$jobs" && emmake make install) > "$web/lib-build/libsodium.log" 2>&1
}
build_nlohmann_json() {
  cmake_lib "$(fetch nlohmann-json3)" nlohmann_json -DJSON_BuildTests=OFF
}
build_glm() {
  cmake_lib "$(fetch glm)" glm -DGLM_TEST_ENABLE=OFF
}

total=$SECONDS
library zlib build_zlib
library libpng build_libpng
library freetype build_freetype
library sdl2 build_sdl2
library sdl2_mixer build_sdl2_mixer
library sdl2_ttf build_sdl2_ttf
library bullet build_bullet
library libsodium build_libsodium
library nlohmann_json build_nlohmann_json
library glm build_glm
log "libraries ready in $((SECONDS - total)) s"

# --- the game ----------------------------------------------------------------
# The headless runner for node reads the real file system (NODERAWFS): the
# assets straight from the source tree and saves into --save-dir, as the
# native build does, with no file package to keep in step.
start=$SECONDS
emcmake cmake -S "$root" -B "$web/node" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPULP_BUILD_TESTS=OFF -DPULP_BUILD_BENCH=OFF -DPULP_BUILD_WINDOW=OFF \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_EXE_LINKER_FLAGS="-sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0" > "$web/node.log"
cmake --build "$web/node" -j"$jobs" >> "$web/node.log" || { tail -n 40 "$web/node.log" >&2; exit 1; }
log "node runner: build/web/node/pulpstreet.js in $((SECONDS - start)) s"

# The page: the window game on WebGL 2, its one-frame Tick driven by the
# browser's animation frames; the assets and the fonts preloaded at the paths
# the game looks for them.
start=$SECONDS
fonts=/usr/share/fonts/truetype/dejavu
page_flags="-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0"
page_flags+=" '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"\$autoResumeAudioContext\",\"\$dynCall\"]'"
page_flags+=" --preload-file $root/assets@$root/assets"
page_flags+=" --preload-file $fonts/DejaVuSans.ttf@$fonts/DejaVuSans.ttf"
page_flags+=" --preload-file $fonts/DejaVuSans-Bold.ttf@$fonts/DejaVuSans-Bold.ttf"
emcmake cmake -S "$root" -B "$web/page" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPULP_BUILD_TESTS=OFF -DPULP_BUILD_BENCH=OFF -DPULP_BUILD_WINDOW=ON \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_EXE_LINKER_FLAGS="$page_flags" > "$web/page.log"
cmake --build "$web/page" -j"$jobs" >> "$web/page.log" || { tail -n 40 "$web/page.log" >&2; exit 1; }
cp "$web/page/pulpstreet.html" "$web/index.html"
cp "$web/page/pulpstreet.js" "$web/page/pulpstreet.wasm" "$web/page/pulpstreet.data" "$web/"
log "page: build/web/index.html in $((SECONDS - start)) s"
gz() { gzip -9 -c "$1" | wc -c; }
log "download: wasm $(gz "$web/pulpstreet.wasm") + data $(gz "$web/pulpstreet.data") + js $(gz "$web/pulpstreet.js") bytes gzip-compressed"

if ((check)); then
  # Debian's Chromium drives the page through playwright-core from npm (no
  # browser download of its own), kept in build/web/node_modules.
  if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q 'install ok installed'; then
    log "installing chromium"
    apt_get install -y -q chromium
  fi
  if ! command -v npm > /dev/null; then
    log "installing npm"
    apt_get install -y -q npm
  fi
  # A version known to work (with Debian 12's node 18 too), so a new release cannot break the check.
  playwright=1.57.0
  have=$(NODE_OPTIONS= node -p "require('$web/node_modules/playwright-core/package.json').version" 2> /dev/null || true)
  if [[ $have != "$playwright" ]]; then
    log "installing playwright-core $playwright into build/web/node_modules"
    (cd "$web" && NODE_OPTIONS= npm install --no-save --no-package-lock --no-audit --no-fund "playwright-core@$playwright" > "$web/npm.log" 2>&1) ||
      { tail -n 20 "$web/npm.log" >&2; exit 1; }
  fi
  # IndexedDB wants the page served over http; a free port on the loopback.
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web" > "$web/http.log" 2>&1 &
  server=$!
  trap 'kill "$server" 2> /dev/null' EXIT
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2> /dev/null && break
    sleep 0.1
  done
  rm -rf "$web/shots"
  log "browser check on http://127.0.0.1:$port/index.html"
  # Playwright does not work with the fetch switch the emcc steps need.
  NODE_OPTIONS= NODE_PATH=$web/node_modules node "$root/web/check.cjs" "http://127.0.0.1:$port/index.html" "$web/shots"
  log "screenshots in build/web/shots"

  # The desktop build on the same level at the same size, under a virtual
  # display, measured right after the browser (the same machine, as busy):
  # the splash, then level 1 with the bot fighting and the touch controls on.
  game=$root/build/release/pulpstreet
  if [[ ! -x $game ]]; then
    log "building the desktop game for the comparison (scripts/build.sh)"
    "$root/scripts/install-deps.sh"
    "$root/scripts/build.sh"
  fi
  desktop() {  # desktop NAME ARGS...: the run's summary line into shots/desktop-NAME.json
    local name=$1
    shift
    rm -rf "$web/desktop-saves"
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --width 844 --height 390 --save-dir "$web/desktop-saves" "$@" \
      > "$web/shots/desktop-$name.out" 2> "$web/shots/desktop-$name.log" ||
      { tail -n 20 "$web/shots/desktop-$name.log" >&2; exit 1; }
    tail -n 1 "$web/shots/desktop-$name.out" > "$web/shots/desktop-$name.json"
  }
  desktop splash --scene Splash --frames 600
  desktop level --level 1 --bot --touch --frames 900
  python3 - "$web/shots" <<'PY'
import gzip, json, pathlib, sys
shots = pathlib.Path(sys.argv[1])
report = json.loads((shots / "report.json").read_text())
# What a phone downloads: each file's bytes, and gzip-compressed as a server would send it.
report["download"] = {f.name: [len(b := f.read_bytes()), len(gzip.compress(b, 9))]
                      for f in (shots.parent / n for n in ("pulpstreet.wasm", "pulpstreet.data", "pulpstreet.js"))}
splash, level = (json.loads((shots / f"desktop-{n}.json").read_text()) for n in ("splash", "level"))
report["desktop"] = {
    "first_frame_ms": round(splash["first_frame_seconds"] * 1000),
    "splash_fps": round(splash["fps"], 1),
    "level_fps": round(level["fps"], 1),
    "renderer": level["renderer"],
    "size": [level["width"], level["height"]],
}
(shots / "report.json").write_text(json.dumps(report, indent=2) + "\n")
d = report["desktop"]
print(f"[web] download         {sum(z for _, z in report['download'].values()):,} bytes gzip-compressed")
print(f"[web] 844 x 390        browser (SwiftShader)  desktop ({d['renderer']})")
print(f"[web] first frame      {report['first_frame_ms']:>8} ms            {d['first_frame_ms']:>8} ms")
print(f"[web] splash           {report['splash_fps']:>8} fps           {d['splash_fps']:>8} fps")
print(f"[web] level 1, fight   {report['level_fps']:>8} fps           {d['level_fps']:>8} fps")
PY

  # The same game in both builds: the node runner and the desktop one play
  # the same levels and seeds and must print the same summaries.
  log "the node runner against the desktop build (web/same_game.py)"
  python3 "$root/web/same_game.py" "$game" "$web/node/pulpstreet.js"
fi

if ((serve)); then
  log "serving build/web on http://127.0.0.1:8080 (Ctrl-C stops)"
  exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$web"
fi
