#!/usr/bin/env bash
# A replica-exchange run of 3 replicas on 2 MPI ranks writes the same files,
# byte for byte (trajectories, bonds, PDB and detected-structure files of every
# frame, and the run summary), as the same run in the threads of one process;
# a job with more ranks than replicas stops with a message before it writes
# any file.
# Arguments: the Marlune program built with MPI, a data directory, a sequence.
set -euo pipefail
marlune=$1
data=$2
sequence=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run="-s $sequence -E 3 -n 200 -R 13 -l -o x"

mkdir "$work/threads" "$work/ranks" "$work/too_many"
for dir in threads ranks too_many; do
  ln -s "$data" "$work/$dir/data"
done
(cd "$work/threads" && "$marlune" $run -T 2 >/dev/null 2>&1)
(cd "$work/ranks" && mpirun --allow-run-as-root --oversubscribe -np 2 "$marlune" $run -T 1 >/dev/null 2>&1)

written=$(cd "$work/threads" && ls | grep -v '^data$')
[ "$(echo "$written" | wc -l)" -eq $((3 * (2 + 2 * 21) + 1)) ] || { echo "unexpected files: $written"; exit 1; }
[ "$(cd "$work/ranks" && ls | grep -v '^data$')" = "$written" ] || { echo "the ranks wrote other files"; exit 1; }
for name in $written; do
  cmp "$work/threads/$name" "$work/ranks/$name"
done

status=0
(cd "$work/too_many" && mpirun --allow-run-as-root --oversubscribe -np 3 "$marlune" -s "$sequence" -E 2 -o x \
  >/dev/null 2>err) || status=$?
[ "$status" -ne 0 ] || { echo "3 ranks for 2 replicas did not fail"; exit 1; }
grep -q "this run has 2 replica(s) but was started as 3 MPI processes" "$work/too_many/err" \
  || { echo "no message for 3 ranks and 2 replicas:"; cat "$work/too_many/err"; exit 1; }
[ "$(cd "$work/too_many" && ls)" = "$(printf 'data\nerr')" ] || { echo "files written before the stop"; exit 1; }
