#!/usr/bin/env bash
# A large run for Marlune_view: 1,000 frames of a 200-nucleotide chain (a
# short annealing run of a random sequence, a frame every 10 iterations);
# times Marlune_view on it and the opening of its page in headless Chromium.
# usage: bench/view_large_run.sh [build_dir]   (run from the source directory)
set -euo pipefail
source=$(pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ln -s "$source/data" data
python3 -c 'import random; random.seed(1); print("".join(random.choice("ACGU") for _ in range(200)))' >large.seq
printf 'NUMBER_OF_ITERATIONS 9990\nTRA_WRITE_IN_EVERY_N_ITERATIONS 10\n' >large.config
"$build/Marlune" -s large.seq -c large.config -R 1 -o large >run.log 2>&1
echo "trajectory: $(grep -c . large.trafl) lines, $(du -h large.trafl | cut -f1)"
start=$(date +%s%N)
"$build/Marlune_view" large-000001.pdb large.trafl 2>view.log
end=$(date +%s%N)
tail -1 view.log
echo "Marlune_view took $(((end - start) / 1000000)) ms; page: $(du -h large.html | cut -f1)"
MARLUNE_VIEW_JS_DIR="$build/view-js" node "$source/bench/view_open_time.mjs" large.html 5
