#!/usr/bin/env bash
# Reruns the calibration table of data/README.md: folds every structure of tools/tables/calibration_set.txt by
# simulated annealing, once from its sequence alone and once with its native bracket structure (-S), and compares
# the lowest-energy frame of each run with the native all-atom structure.
#
# Usage: tools/calibrate.sh [structures folder] [work folder]
#   structures folder  all-atom PDB files named as in the calibration set (default: structures/train of the build
#                      folder, unpacked there by the build from structures/train.tar.xz)
#   work folder        where the runs are made and kept (default: a new temporary folder)
# Environment: BUILD (folder of the built programs, default build), SEED (default 1), CONFIG (annealing
#   configuration, default examples/hairpin.config), ITERATIONS (overrides the configuration's), ONLY (names to
#   run, e.g. "2KOC 17RA"), DATA (energy tables, default data), REPLICAS (replica exchange with that many
#   replicas instead of annealing; the lowest-energy frame of all replicas is compared).
# Prints one line per structure: name, length, native pairs, then for the sequence run and the -S run the pairs
# recovered, the recovery and the five-atom RMSD (A) of the lowest-energy frame; then the energy of the native and
# those of the two lowest frames, without restraint terms.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
structures=$(cd "${1:-${BUILD:-$root/build}/structures/train}" && pwd)
work=${2:-$(mktemp -d)}
build=$(cd "${BUILD:-$root/build}" && pwd)
data=$(cd "${DATA:-$root/data}" && pwd)
config=$(cd "$(dirname "${CONFIG:-$root/examples/hairpin.config}")" && pwd)/$(basename "${CONFIG:-hairpin.config}")
seed=${SEED:-1}
iterations=()
[ -n "${ITERATIONS:-}" ] && iterations=(-n "$ITERATIONS")
replicas=()
[ -n "${REPLICAS:-}" ] && replicas=(-E "$REPLICAS")
mkdir -p "$work"
work=$(cd "$work" && pwd)

names=$(sed -e 's/#.*//' -e 's/\.pdb//' "$root/tools/tables/calibration_set.txt" | awk 'NF { print $1 }')
[ -n "${ONLY:-}" ] && names=$ONLY

# One word per chain, the residue names of the coarse-grained PDB file in order.
sequence_of() {
    awk '/^ATOM/ && substr($0, 13, 4) == " P  " {
             chain = substr($0, 22, 1); base = substr($0, 20, 1)
             if (seen && chain != last) printf " "
             printf "%s", base; last = chain; seen = 1
         }
         END { print "" }' "$1"
}

# The trajectory and number of the frame (counted from 1) with the lowest energy in the trajectory headers (third
# token) of all the trajectories given, and its energy without restraint terms (fourth token).
lowest_frame() {
    awk 'FNR == 1 { frame = 0 }
         FNR % 2 == 1 { frame++; if (!file || $3 < best) { best = $3; found = frame; file = FILENAME; plain = $4 } }
         END { print file, found, plain }' "$@"
}

# "recovered recovery rmsd_all" of a model against the reference.
compare_with() {
    "$build/Marlune_compare" --by-order "$1" "$2" 2>/dev/null |
        awk '{ v[$1] = $2 } END { print v["pairs_recovered"], v["recovery"], v["rmsd_all"] }'
}

# Folds one structure with the extra options given; prints "recovered recovery rmsd energy".
fold() {
    local label=$1; shift
    "$build/Marlune" -s native.seq -c "$config" "${iterations[@]}" "${replicas[@]}" -R "$seed" -o "$label" "$@" \
        >"$label.out" 2>"$label.log"
    local trajectories=("$label.trafl") template=$label-000001.pdb
    if [ -n "${REPLICAS:-}" ]; then
        trajectories=("$label"_[0-9]*.trafl)
        template=${label}_01-000001.pdb
    fi
    read -r trajectory frame energy < <(lowest_frame "${trajectories[@]}")
    cp "$trajectory" "${label}_best.trafl"
    "$build/Marlune_trafl2pdbs" "$template" "${label}_best.trafl" "$frame" >/dev/null 2>&1
    local model
    model=$(ls "${label}_best"-*.pdb | head -n 1)
    echo "$(compare_with "$model" "$native") $energy"
}

printf '%-8s %4s %5s | %-20s | %-20s | %9s %9s %9s\n' name nt pairs "sequence: rec frac rmsd" \
    "-S: rec frac rmsd" E_native E_seq E_S
for name in $names; do
    native=$structures/$name.pdb
    dir=$work/$name
    mkdir -p "$dir"
    ln -sfn "$data" "$dir/data"
    (
        cd "$dir"
        "$build/Marlune" -p "$native" -n 0 -o native >native.out 2>native.log
        sequence_of native-000001.pdb >native.seq
        length=$(tr -d ' \n' <native.seq | wc -c)
        pairs=$("$build/Marlune_compare" --by-order native-000001.pdb "$native" 2>/dev/null |
            awk '$1 == "pairs_reference" { print $2 }')
        native_energy=$(awk '/^Total energy of system/ { print $5; exit }' native.log)
        read -r s_rec s_frac s_rmsd s_energy < <(fold sequence)
        read -r r_rec r_frac r_rmsd r_energy < <(fold restrained -S native-000001.ss_detected)
        printf '%-8s %4d %5d | %3s %6s %9s | %3s %6s %9s | %9.1f %9.1f %9.1f\n' "$name" "$length" "$pairs" \
            "$s_rec" "$s_frac" "$s_rmsd" "$r_rec" "$r_frac" "$r_rmsd" "$native_energy" "$s_energy" "$r_energy"
    )
done
