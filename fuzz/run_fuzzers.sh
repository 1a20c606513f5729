#!/usr/bin/env bash
# Runs fuzz targets of a fuzzing build one after another, each for the given
# number of seconds, from a corpus of its seeds (fuzz/seeds.list) and what
# earlier runs kept in BUILD/fuzz-corpus. An input that crashes a target or
# draws a sanitizer report is kept in BUILD/fuzz-findings; the script goes on
# with the next target and fails at the end when there was any.
#   fuzz/run_fuzzers.sh BUILD SECONDS [TARGET ...]
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(grep -v '^#' "$source_dir/fuzz/seeds.list" | cut -d' ' -f1)
fi
export ASAN_OPTIONS="allocator_may_return_null=1:${ASAN_OPTIONS:-}"
failed=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus" "$build/fuzz-findings"
  for seed in $(grep "^$target " "$source_dir/fuzz/seeds.list" | cut -d' ' -f2-); do
    cp "$source_dir/$seed" "$corpus/"
  done
  echo "== $target: $seconds s"
  if ! "$build/$target" "$corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
      -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$target-"; then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (inputs in $build/fuzz-findings)"
  exit 1
fi
