#!/usr/bin/env bash
# Makes the refinement folder that Marlune_tables -r reads: folds each structure of the list with its native bracket
# structure (tools/calibrate.sh, restrained runs with examples/fold.config; MODE=sequence folds from the sequence
# alone instead), keeps the lowest-energy frames of every run as coarse-grained PDB files in <output>/simulated and
# the native read the same way in <output>/native.
#
# Usage: tools/refinement_models.sh structures_list output_folder [work folder]
#   structures_list  one PDB name of the structures folder per line, without ".pdb" ('#' starts a comment)
#   output_folder    gets native/<name>.pdb and simulated/<name>-<run>-<replica>-<frame>.pdb
# Environment: as tools/calibrate.sh (BUILD, DATA, JOBS, RESUME; STRUCTURES for its structures folder); SEEDS
#   (default "1 2"), MODE ("restrained" by default, or "sequence"), ITERATIONS (default 10000), FRAMES (lowest
#   frames kept per run, default 10).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
list=$1
output=$2
work=${3:-$(mktemp -d)}
mode=${MODE:-restrained}
case $mode in
restrained | sequence) ;;
*) echo "MODE has to be restrained or sequence, now is: $mode" >&2 && exit 1 ;;
esac
mkdir -p "$work"
build=$(cd "${BUILD:-$root/build}" && pwd)
data=$(cd "${DATA:-$root/data}" && pwd)
frames=${FRAMES:-10}
names=$(sed -e 's/#.*//' "$list" | awk 'NF { print $1 }')

SEEDS=${SEEDS:-1 2} ONLY="$names" MODES=$mode ITERATIONS=${ITERATIONS:-10000} CONFIG=$root/examples/fold.config REPLICAS=10 \
    "$root/tools/calibrate.sh" "${STRUCTURES:-$build/structures/train}" "$work" >"$work/table.txt"

mkdir -p "$output/native" "$output/simulated"
converter=$(mktemp -d)
trap 'rm -rf "$converter"' EXIT
ln -s "$data" "$converter/data"
for name in $names; do
    folder=$work/$name
    cp "$folder/native-000001.pdb" "$output/native/$name.pdb"
    for result in "$folder"/"$mode"-*.result; do
        run=$(basename "$result" .result)
        # "trajectory frame energy" of every frame of the run's replicas; the lowest energies (with restraints, if
        # any) kept, then converted one trajectory at a time.
        awk 'FNR == 1 { frame = 0 } FNR % 2 == 1 { frame++; print FILENAME, frame, $3 }' "$folder/$run"_[0-9]*.trafl |
            sort -k3,3g -k1,1 -k2,2n | awk -v n="$frames" 'NR <= n' | sort -k1,1 -k2,2n |
            awk '{ frames[$1] = frames[$1] " " $2 } END { for (t in frames) print t frames[t] }' |
            while read -r trajectory selected; do
                replica=$(basename "$trajectory" .trafl)
                cp "$trajectory" "$converter/frame.trafl"
                # shellcheck disable=SC2086
                (cd "$converter" && "$build/Marlune_trafl2pdbs" "$folder/$replica-000001.pdb" frame.trafl $selected \
                    >/dev/null)
                for model in "$converter"/frame-[0-9]*.pdb; do
                    number=${model##*-}
                    mv "$model" "$output/simulated/$name-$replica-$((10#${number%.pdb})).pdb"
                done
                rm -f "$converter"/frame*
            done
    done
done
