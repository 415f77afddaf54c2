#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build once, with Debian's emscripten, from Debian's source
# packages (emscripten's ports download from the internet, which the build must not need).
#   scripts/web-deps.sh PREFIX     static libraries and headers into PREFIX (build/web/deps)
# A second run with the same script and compiler does nothing. JOBS sets the parallel compile jobs (3).
set -euo pipefail

prefix=$(realpath -m "${1:?usage: web-deps.sh PREFIX}")
jobs=${JOBS:-3}
here=$(cd "$(dirname "$0")" && pwd)
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript optimizer needs Debian's node modules

# Debian source package, the folder its upstream tarball unpacks to.
packages=(
  "zlib zlib-1.2.13.dfsg"
  "libsdl2 SDL2-2.26.5"
  "freetype freetype-2.12.1"
  "libsdl2-ttf SDL2_ttf-2.20.1"
  "libsdl2-mixer SDL2_mixer-2.6.2"
  "bullet bullet3-3.24"
  "box2d box2d-2.4.1"
  "recastnavigation recastnavigation-e75adf86f91eb3082220085e42dda62679f9a3ea"
)

key="$(sha256sum "$0" | cut -c1-16) $(emcc --version 2>/dev/null | head -1)"
if [[ -f "$prefix/.built" && "$(cat "$prefix/.built")" == "$key" ]]; then
  echo "web-deps: up to date in $prefix"
  exit 0
fi
# A copy kept outside the work tree serves every clone on this machine (VEKA_WEB_DEPS_CACHE=none: no copy).
cache_root=${VEKA_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veka/web-deps}
cache="$cache_root/$(echo "$key" | sha256sum | cut -c1-16)"
if [[ "$cache_root" != none && -f "$cache/.built" && "$(cat "$cache/.built")" == "$key" ]]; then
  rm -rf "$prefix" "$prefix.copy"
  mkdir -p "$(dirname "$prefix")"
  cp -a "$cache" "$prefix.copy" && mv "$prefix.copy" "$prefix"
  echo "web-deps: taken from the machine's copy in $cache"
  exit 0
fi

work="$prefix.work"
rm -rf "$prefix" "$work"
mkdir -p "$work/lists/partial" "$work/src" "$prefix/include"

# The address and suite of the system's own Debian list; the source list is ours, the system's is untouched.
uri=""
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
  uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
fi
if [[ -z "$uri" && -f /etc/apt/sources.list ]]; then
  uri=$(awk '$1=="deb"{for(i=2;i<=NF;i++) if($i ~ /^[a-z]+:\/\//){print $i; exit}}' /etc/apt/sources.list)
fi
if [[ -z "$uri" ]]; then
  echo "web-deps: no Debian archive address found in the system's apt sources" >&2
  exit 1
fi
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri bookworm main" >"$work/src.list"
apt_own=(-o "Dir::Etc::SourceList=$work/src.list" -o Dir::Etc::SourceParts=/dev/null
         -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root)
retry() {
  local n
  for n in 1 2 3; do
    if "$@"; then return 0; fi
    echo "web-deps: '$*' failed (try $n of 3)" >&2
    sleep $((n * 5))
  done
  return 1
}
echo "web-deps: fetching the Debian source packages"
retry apt-get -qq "${apt_own[@]}" update
(cd "$work/src" && for entry in "${packages[@]}"; do
   set -- $entry
   retry apt-get -qq "${apt_own[@]}" source --download-only "$1" >/dev/null
 done)

# The upstream tarball of each package is built as it stands: the Debian patches concern Debian's own builds.
cd "$work/src"
for entry in "${packages[@]}"; do
  set -- $entry
  tar xf "$(ls "$1"_*.orig.tar.* | grep -v -- '-ft2' | grep -v '\.asc$' | head -1)"
  test -d "$2" || { echo "web-deps: $1 did not unpack to $2" >&2; exit 1; }
done

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
build() {
  local dir=$1; shift
  echo "web-deps: building $dir"
  emcmake cmake -S "$work/src/$dir" -B "$work/build/$dir" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "${launcher[@]}" "$@" >"$work/build-$dir.log" 2>&1 ||
    { tail -30 "$work/build-$dir.log" >&2; echo "web-deps: configuring $dir failed (log: $work/build-$dir.log)" >&2; exit 1; }
  cmake --build "$work/build/$dir" -j "$jobs" >>"$work/build-$dir.log" 2>&1 &&
    cmake --install "$work/build/$dir" >>"$work/build-$dir.log" 2>&1 ||
    { tail -30 "$work/build-$dir.log" >&2; echo "web-deps: building $dir failed (log: $work/build-$dir.log)" >&2; exit 1; }
}

# zlib's CMake project wants Windows files the Debian tarball leaves out: its few sources are compiled here.
echo "web-deps: building zlib"
mkdir -p "$work/build/zlib" "$prefix/lib"
(cd "$work/src/zlib-1.2.13.dfsg" &&
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$c.c" -o "$work/build/zlib/$c.o" || exit 1
  done && cp zlib.h zconf.h "$prefix/include/") || { echo "web-deps: building zlib failed" >&2; exit 1; }
emar rcs "$prefix/lib/libz.a" "$work"/build/zlib/*.o
build SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# FreeType's own copy of zlib would clash with zlib at link time.
build freetype-2.12.1 -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build SDL2_ttf-2.20.1 -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
build SDL2_mixer-2.6.2 -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build bullet3-3.24 -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF
build box2d-2.4.1 -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build recastnavigation-e75adf86f91eb3082220085e42dda62679f9a3ea -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

# The header-only libraries come from the Debian packages the desktop build installs.
for h in glm nlohmann CLI fmt stb; do
  test -d "/usr/include/$h" || { echo "web-deps: /usr/include/$h is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  cp -r "/usr/include/$h" "$prefix/include/"
done

rm -rf "$work"
echo "$key" >"$prefix/.built"
echo "web-deps: built into $prefix"
if [[ "$cache_root" != none ]] && mkdir -p "$cache_root" 2>/dev/null; then
  rm -rf "$cache.copy" && cp -a "$prefix" "$cache.copy" && rm -rf "$cache" && mv "$cache.copy" "$cache" ||
    echo "web-deps: could not keep a copy in $cache_root (the next clone builds them again)"
fi
