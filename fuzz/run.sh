#!/usr/bin/env bash
# Runs the save reader fuzzer for N seconds (default 60) over the seed corpus; fails on any crash.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${OUT:-$root/fuzz/out}
seconds=${1:-60}
[[ -x "$out/veka_fuzz_save_reader" ]] || "$root/fuzz/build.sh"
mkdir -p "$out/work"
cp -n "$out"/corpus/* "$out/work/" 2>/dev/null || true
"$out/veka_fuzz_save_reader" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 -timeout=5 \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/work"
