#!/usr/bin/env bash
# Builds the fuzzers of the save, replay and content readers with clang's libFuzzer, and their seed corpora,
# into fuzz/out/. Each source is compiled once, JOBS at a time (default: the cores this process may use).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${OUT:-$root/fuzz/out}
jobs=${JOBS:-$(nproc)}
services=(src/platform/services/{Localization,AtomicFile,StorageSync,Log,StoragePaths}.cpp)
codec=(src/persistence/nrbf/*.cpp src/persistence/SaveCodec.cpp src/persistence/SerializableDictionary.cpp
       src/tournament/Player.cpp src/common/Character.cpp src/platform/core/Object.cpp src/platform/core/EngineState.cpp
       "${services[@]}")
replay=(src/platform/input/ReplayFormat.cpp src/app/ReplayLaunch.cpp src/platform/services/{AtomicFile,StorageSync}.cpp)
content=(src/platform/services/ContentFile.cpp src/platform/animation/{AnimatorController,TimelineAsset,AnimationClip}.cpp
         src/platform/core/Object.cpp src/platform/core/EngineState.cpp "${services[@]}")
# Sections let the linker drop the parts of the player record and the animation that need the engine.
flags=(-std=c++20 -O2 -g -I"$root/src" -I"$out/generated" -ffunction-sections -fdata-sections)
# Objects are instrumented for the fuzzer without its main, so the seed maker links them too.
instrument=(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr)
compiler=(clang++)
if command -v ccache >/dev/null; then compiler=(ccache clang++); fi

object() { local s=${1#"$root/"}; echo "$out/obj/${s//\//_}.o"; }
objects() { for s in "$@"; do object "$s"; done; }
if [[ ${1:-} == --compile ]]; then
    exec "${compiler[@]}" "${flags[@]}" "${instrument[@]}" -c "$root/$2" -o "$(object "$2")"
fi
mkdir -p "$out/corpus/save" "$out/corpus/replay" "$out/corpus/content" "$out/generated/veka" "$out/obj"
sed -e "s|@PROJECT_VERSION@|fuzz|" -e "s|@VEKA_SOURCE_ROOT@|$root|" "$root/cmake/BuildInfo.h.in" >"$out/generated/veka/BuildInfo.h"
(cd "$root" && printf '%s\0' fuzz/{save,replay,content}_reader_fuzzer.cpp fuzz/make_seeds.cpp src/samples/SampleSave.cpp \
    "${codec[@]}" "${replay[@]}" "${content[@]}") | sort -zu | xargs -0 -P "$jobs" -n1 "$0" --compile

cd "$root"
link=("${compiler[@]}" "${flags[@]}" -Wl,--gc-sections -fno-sanitize=vptr)
fuzzer=(-fsanitize=fuzzer,address,undefined)
"${link[@]}" "${fuzzer[@]}" $(objects fuzz/save_reader_fuzzer.cpp "${codec[@]}") -o "$out/veka_fuzz_save_reader" &
"${link[@]}" "${fuzzer[@]}" $(objects fuzz/replay_reader_fuzzer.cpp "${replay[@]}") -lz -o "$out/veka_fuzz_replay_reader" &
"${link[@]}" "${fuzzer[@]}" $(objects fuzz/content_reader_fuzzer.cpp "${content[@]}") -o "$out/veka_fuzz_content_reader" &
"${link[@]}" "${instrument[@]}" $(objects fuzz/make_seeds.cpp src/samples/SampleSave.cpp "${codec[@]}") -o "$out/make_seeds" &
for pid in $(jobs -p); do wait "$pid"; done
"$out/make_seeds" "$out/corpus/save"
# Recordings the game made, and every data file it ships.
cp "$root"/fuzz/seeds/replay/*.vrp "$out/corpus/replay/"
find "$root/data" -name '*.json' | while read -r f; do cp "$f" "$out/corpus/content/$(echo "${f#"$root/data/"}" | tr / -)"; done
echo "fuzz: built $out/veka_fuzz_{save,replay,content}_reader, seeds in $out/corpus"
