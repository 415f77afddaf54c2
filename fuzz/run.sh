#!/usr/bin/env bash
# Runs each reader's fuzzer for N seconds (default 20) over its seed corpus, all at once; fails on any crash.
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
pids=()
for reader in "${readers[@]}"; do
    mkdir -p "$out/work/$reader"
    cp -n "$out/corpus/$reader"/* "$out/work/$reader/" 2>/dev/null || true
    echo "fuzz: the $reader reader, $seconds s"
    "$out/veka_fuzz_${reader}_reader" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 -timeout=5 \
        -print_final_stats=1 -artifact_prefix="$out/$reader-" "$out/work/$reader" >"$out/$reader.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!readers[@]}"; do
    reader=${readers[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz: the $reader reader: $(grep -c '^#[0-9]' "$out/$reader.log" || true) progress lines, no crash ($out/$reader.log)"
        grep '^stat::number_of_executed_units' "$out/$reader.log" || true
    else
        echo "fuzz: the $reader reader FAILED:"
        cat "$out/$reader.log"
        failed=1
    fi
done
exit "$failed"
