#!/usr/bin/env bash
# Speed-up of a replica-exchange run from one thread to two: six replicas of
# the example hairpin with the shipped tables and examples/hairpin_replicas.config,
# run alternately with -T 1 and -T 2. Prints each run's wall time of the whole
# command (/usr/bin/time) and of the simulation loop (the run's own "Time of
# doing" line), then the medians and their ratios; checks that both thread
# counts wrote the same bytes.
#
# Usage: bench/replica_speedup.sh [build folder] [iterations] [repeats]
#   defaults: build, 4000 iterations, 5 repeats of each thread count
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
marlune=$(cd "${1:-$root/build}" && pwd)/Marlune
iterations=${2:-4000}
repeats=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs once with the given thread count in a folder of its own; prints
# "threads whole loop".
run_once() {
    local threads=$1 dir=$work/T$1
    rm -rf "$dir" && mkdir "$dir" && ln -s "$root/data" "$dir/data"
    (cd "$dir" && /usr/bin/time -f %e -o time.txt "$marlune" -s "$root/examples/hairpin.seq" \
        -c "$root/examples/hairpin_replicas.config" -E 6 -n "$iterations" -R 1 -T "$threads" -o hp \
        >out.txt 2>/dev/null)
    echo "$threads $(cat "$dir/time.txt") $(sed -n 's/.*Time of doing [0-9]* iterations: *\([0-9.]*\) seconds.*/\1/p' "$dir/out.txt")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=$work/results.txt
echo "threads whole_s loop_s"
for _ in $(seq "$repeats"); do
    for threads in 1 2; do
        run_once "$threads" | tee -a "$results"
    done
done
for name in $(cd "$work/T1" && ls hp_*); do
    cmp -s "$work/T1/$name" "$work/T2/$name" || { echo "the thread counts wrote different $name" >&2; exit 1; }
done

whole1=$(awk '$1 == 1 { print $2 }' "$results" | median)
whole2=$(awk '$1 == 2 { print $2 }' "$results" | median)
loop1=$(awk '$1 == 1 { print $3 }' "$results" | median)
loop2=$(awk '$1 == 2 { print $3 }' "$results" | median)
echo "median whole command: 1 thread $whole1 s, 2 threads $whole2 s, speed-up $(awk -v a="$whole1" -v b="$whole2" 'BEGIN { printf "%.2f", a / b }')"
echo "median simulation loop: 1 thread $loop1 s, 2 threads $loop2 s, speed-up $(awk -v a="$loop1" -v b="$loop2" 'BEGIN { printf "%.2f", a / b }')"
echo "same bytes from both thread counts"
