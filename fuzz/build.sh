#!/usr/bin/env bash
# Builds the fuzzers of the save, replay and content readers with clang's libFuzzer, and their seed corpora,
# into fuzz/out/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${OUT:-$root/fuzz/out}
mkdir -p "$out/corpus/save" "$out/corpus/replay" "$out/corpus/content" "$out/generated/veka"
sed -e "s|@PROJECT_VERSION@|fuzz|" -e "s|@VEKA_SOURCE_ROOT@|$root|" "$root/cmake/BuildInfo.h.in" >"$out/generated/veka/BuildInfo.h"
services=("$root"/src/platform/services/{Localization,AtomicFile,StorageSync,Log,StoragePaths}.cpp)
codec=("$root"/src/persistence/nrbf/*.cpp "$root/src/persistence/SaveCodec.cpp"
       "$root/src/persistence/SerializableDictionary.cpp" "$root/src/tournament/Player.cpp"
       "$root/src/common/Character.cpp" "$root/src/platform/core/Object.cpp" "$root/src/platform/core/EngineState.cpp"
       "${services[@]}")
replay=("$root/src/platform/input/ReplayFormat.cpp" "$root/src/app/ReplayLaunch.cpp" "$root"/src/platform/services/{AtomicFile,StorageSync}.cpp)
content=("$root/src/platform/services/ContentFile.cpp" "$root"/src/platform/animation/{AnimatorController,TimelineAsset,AnimationClip}.cpp
         "$root/src/platform/core/Object.cpp" "$root/src/platform/core/EngineState.cpp" "${services[@]}")
# Sections let the linker drop the parts of the player record and the animation that need the engine.
flags=(-std=c++20 -O2 -g -I"$root/src" -I"$out/generated" -ffunction-sections -fdata-sections -Wl,--gc-sections)
fuzz=(-fsanitize=fuzzer,address,undefined -fno-sanitize=vptr)
clang++ "${flags[@]}" "${fuzz[@]}" "$root/fuzz/save_reader_fuzzer.cpp" "${codec[@]}" -o "$out/veka_fuzz_save_reader"
clang++ "${flags[@]}" "${fuzz[@]}" "$root/fuzz/replay_reader_fuzzer.cpp" "${replay[@]}" -lz -o "$out/veka_fuzz_replay_reader"
clang++ "${flags[@]}" "${fuzz[@]}" "$root/fuzz/content_reader_fuzzer.cpp" "${content[@]}" -o "$out/veka_fuzz_content_reader"
clang++ "${flags[@]}" "$root/fuzz/make_seeds.cpp" "$root/src/samples/SampleSave.cpp" "${codec[@]}" -o "$out/make_seeds"
"$out/make_seeds" "$out/corpus/save"
# Recordings the game made, and every data file it ships.
cp "$root"/fuzz/seeds/replay/*.vrp "$out/corpus/replay/"
find "$root/data" -name '*.json' | while read -r f; do cp "$f" "$out/corpus/content/$(echo "${f#"$root/data/"}" | tr / -)"; done
echo "fuzz: built $out/veka_fuzz_{save,replay,content}_reader, seeds in $out/corpus"
