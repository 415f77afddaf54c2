#!/usr/bin/env bash
# Runs each reader's fuzzer for N seconds (default 20) over its seed corpus; fails on any crash.
# usage: run.sh [SECONDS] [save|replay|content…]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${OUT:-$root/fuzz/out}
seconds=${1:-20}
shift || true
if (($#)); then readers=("$@"); else readers=(save replay content); fi
# Rebuilt when a source is newer than the fuzzers, so that a run never tests stale code.
if [[ ! -x "$out/veka_fuzz_content_reader" ]] ||
   [[ -n $(find "$root/src" "$root/fuzz" -newer "$out/veka_fuzz_content_reader" -name '*.[ch]*' -print -quit) ]]; then
    "$root/fuzz/build.sh"
fi
for reader in "${readers[@]}"; do
    mkdir -p "$out/work/$reader"
    cp -n "$out/corpus/$reader"/* "$out/work/$reader/" 2>/dev/null || true
    echo "fuzz: the $reader reader, $seconds s"
    "$out/veka_fuzz_${reader}_reader" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 -timeout=5 \
        -print_final_stats=1 -artifact_prefix="$out/$reader-" "$out/work/$reader"
done
