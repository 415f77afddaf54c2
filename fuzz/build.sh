#!/usr/bin/env bash
# Builds the save reader fuzzer with clang's libFuzzer, and its seed corpus, into fuzz/out/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${OUT:-$root/fuzz/out}
mkdir -p "$out/corpus" "$out/generated/veka"
sed -e "s|@PROJECT_VERSION@|fuzz|" -e "s|@VEKA_SOURCE_ROOT@|$root|" "$root/cmake/BuildInfo.h.in" >"$out/generated/veka/BuildInfo.h"
codec=("$root"/src/persistence/nrbf/*.cpp "$root/src/persistence/SaveCodec.cpp"
       "$root/src/persistence/SerializableDictionary.cpp" "$root/src/tournament/Player.cpp"
       "$root/src/common/Character.cpp" "$root/src/platform/core/Object.cpp" "$root/src/platform/core/EngineState.cpp"
       "$root"/src/platform/services/{Localization,AtomicFile,Log,StoragePaths}.cpp)
# Sections let the linker drop the parts of the player record that need the engine.
flags=(-std=c++20 -O2 -g -I"$root/src" -I"$out/generated" -ffunction-sections -fdata-sections -Wl,--gc-sections)
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr "$root/fuzz/save_reader_fuzzer.cpp" "${codec[@]}" \
  -o "$out/veka_fuzz_save_reader"
clang++ "${flags[@]}" "$root/fuzz/make_seeds.cpp" "$root/src/samples/SampleSave.cpp" "${codec[@]}" -o "$out/make_seeds"
"$out/make_seeds" "$out/corpus"
echo "fuzz: built $out/veka_fuzz_save_reader, seeds in $out/corpus"
