#!/usr/bin/env bash
# Reruns the calibration table of data/README.md: folds every structure of tools/tables/calibration_set.txt by
# simulated annealing with several seeds, from its sequence alone and with its native bracket structure (-S), and
# compares the lowest-energy frame of each run with the native all-atom structure. A third kind of run, "relaxed",
# starts from the native itself (-p, with -S) and stays at the coldest temperature: it tells whether the native's basin
# holds and how low it reaches, so that a fold the runs miss can be told a search problem (the relaxed native stays
# close and lies below what the runs reach) from an energy problem (it drifts away, or lies above).
#
# Usage: tools/calibrate.sh [structures folder] [work folder]
#   structures folder  all-atom PDB files named as in the calibration set (default: structures/train of the build
#                      folder, unpacked there by the build from structures/train.tar.xz)
#   work folder        where the runs are made and kept (default: a new temporary folder)
# Environment: BUILD (folder of the built programs, default build), SEEDS (default "1 2 3"), JOBS (runs at the same
#   time, default the number of processors), CONFIG (annealing configuration, default examples/hairpin.config),
#   ITERATIONS (overrides the configuration's), ONLY (names to run, e.g. "2KOC 17RA"), MODES ("sequence
#   restrained" by default; any of "sequence restrained relaxed" runs those kinds), RELAX_ITERATIONS (iterations of
#   a relaxed run, default 20000; it never uses replicas), DATA (energy tables, default data), REPLICAS (replica
#   exchange with that many replicas instead of annealing; the lowest-energy frame of all replicas is compared),
#   RESUME (1: keep the results already in the work folder and run only the missing ones), TABLE_ONLY (1: run
#   nothing, print the table of the results already in the work folder), START (circle by default; assembled: the
#   -S runs start from the model that Marlune_assemble builds from the native's detected bracket structure, -p
#   assembled.pdb in the structure's folder, instead of the circle of the sequence), THREADS (threads of each run's
#   replicas, -T; by default all cores).
# Prints one line per structure: name, length, native pairs; for the sequence runs and the -S runs the pairs
# recovered and the five-atom RMSD (A) of the lowest-energy frame, as median over the seeds and best (most pairs,
# smallest RMSD), and the RMSD of the run that reached the lowest energy; the median RMSD of the relaxed natives; then
# the energy of the native (read from its all-atom file, -p -n 0) and the lowest energy the sequence runs, the -S runs
# and the relaxed natives reach, without restraint terms. The runs of every seed stay in the work folder, one line
# each in <name>/<mode>-<seed>.result ("recovered recovery rmsd energy").
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
structures=$(cd "${1:-${BUILD:-$root/build}/structures/train}" && pwd)
work=${2:-$(mktemp -d)}
build=$(cd "${BUILD:-$root/build}" && pwd)
data=$(cd "${DATA:-$root/data}" && pwd)
config=$(cd "$(dirname "${CONFIG:-$root/examples/hairpin.config}")" && pwd)/$(basename "${CONFIG:-hairpin.config}")
seeds=${SEEDS:-1 2 3}
jobs=${JOBS:-$(nproc)}
modes=${MODES:-sequence restrained}
mkdir -p "$work"
work=$(cd "$work" && pwd)
# The configuration of the relaxed runs of this invocation: one chain at the coldest temperature throughout.
relaxed_config=$work/relaxed-$$.config
trap 'rm -f "$relaxed_config"' EXIT
final_temperature=$(awk '$1 == "FINAL_TEMP" { t = $2 } END { print t ? t : 0.5 }' "$config")
grep -v -E '^(NUMBER_OF_REPLICAS|TEMPERATURE_LADDER|INIT_TEMP)[[:space:]]' "$config" >"$relaxed_config"
echo "INIT_TEMP $final_temperature" >>"$relaxed_config"
export build config structures relaxed_config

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

# Scores the native all-atom file without restraints and writes its sequence, bracket structure, length, pair count
# and energy into the structure's folder.
prepare_native() {
    local name=$1
    local native=$structures/$name.pdb
    mkdir -p "$work/$name"
    ln -sfn "$data" "$work/$name/data"
    (
        cd "$work/$name"
        "$build/Marlune" -p "$native" -n 0 -o native >native.out 2>native.log
        sequence_of native-000001.pdb >native.seq
        if [ "${START:-circle}" = assembled ]; then
            "$build/Marlune_assemble" -s native.seq -S native-000001.ss_detected -o assembled >assembled.out \
                2>assembled.log
        fi
        {
            tr -d ' \n' <native.seq | wc -c
            "$build/Marlune_compare" --by-order native-000001.pdb "$native" 2>/dev/null |
                awk '$1 == "pairs_reference" { print $2 }'
            awk '/^Total energy of system/ { print $5; exit }' native.log
        } | paste -sd ' ' >native.summary
    )
}

# One run: structure, seed and mode (sequence; restrained with -S; relaxed: the native with -S at the coldest
# temperature); writes <mode>-<seed>.result.
fold() {
    local name=$1 seed=$2 mode=$3
    local label=$mode-$seed
    local options replicas=${REPLICAS:-}
    if [ "$mode" = relaxed ]; then
        options=(-p "$structures/$name.pdb" -S native-000001.ss_detected -c "$relaxed_config"
            -n "${RELAX_ITERATIONS:-20000}" -E 1)
        replicas=
    else
        options=(-s native.seq -c "$config")
        [ "$mode" = restrained ] && [ "${START:-circle}" = assembled ] && options=(-p assembled.pdb -c "$config")
        [ -n "${ITERATIONS:-}" ] && options+=(-n "$ITERATIONS")
        [ -n "$replicas" ] && options+=(-E "$replicas")
        [ "$mode" = restrained ] && options+=(-S native-000001.ss_detected)
    fi
    options+=(-R "$seed" -o "$label")
    [ -n "${THREADS:-}" ] && options+=(-T "$THREADS")
    cd "$work/$name"
    # A run that fails (or is stopped) leaves no result, so that RESUME runs it again.
    "$build/Marlune" "${options[@]}" >"$label.out" 2>"$label.log" || return 1
    local trajectories=("$label.trafl") template=$label-000001.pdb
    if [ -n "$replicas" ]; then
        trajectories=("$label"_[0-9]*.trafl)
        template=${label}_01-000001.pdb
    fi
    read -r trajectory frame energy < <(lowest_frame "${trajectories[@]}")
    cp "$trajectory" "${label}_best.trafl" || return 1
    "$build/Marlune_trafl2pdbs" "$template" "${label}_best.trafl" "$frame" >/dev/null 2>&1 || return 1
    local model
    model=$(ls "${label}_best"-*.pdb | head -n 1)
    local comparison
    comparison=$(compare_with "$model" "$structures/$name.pdb")
    [ "$(wc -w <<<"$comparison")" = 3 ] || return 1
    echo "$comparison $energy" >"$label.result"
}
export -f fold lowest_frame compare_with
export work ITERATIONS="${ITERATIONS:-}" REPLICAS="${REPLICAS:-}" RELAX_ITERATIONS="${RELAX_ITERATIONS:-}" \
    START="${START:-circle}" THREADS="${THREADS:-}"

[ "${TABLE_ONLY:-}" = 1 ] && RESUME=1 && modes=""
for name in $names; do
    [ -s "$work/$name/native.summary" ] && [ "${RESUME:-}" = 1 ] || prepare_native "$name"
    [ "${RESUME:-}" = 1 ] || rm -f "$work/$name"/*.result
done
# Larger structures first, so that the last runs to finish are short ones.
for name in $names; do
    for seed in $seeds; do
        for mode in $modes; do
            [ -s "$work/$name/$mode-$seed.result" ] ||
                echo "$(awk '{ print $1 }' "$work/$name/native.summary") $name $seed $mode"
        done
    done
done | sort -k1,1nr -s | cut -d ' ' -f 2- |
    xargs -r -P "$jobs" -L 1 bash -c 'fold "$0" "$1" "$2" || echo "run $0 seed $1 $2 failed" >&2'

# "median best" of the recovered pairs (best: most) and of the RMSD (best: smallest), the lowest energy, and the RMSD
# of the run that reached it (what a user who keeps the lowest of several runs gets) over the
# result files given; dashes when there are none.
summary_of() {
    cat "$@" 2>/dev/null | awk '
        function median(v, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        NF >= 4 { n++; rec[n] = $1; rmsd[n] = $3; if (n == 1 || $4 < low) { low = $4; lowest = $3 } }
        END {
            if (!n) { print "- - - - - -"; exit }
            pairs = median(rec, n); distance = median(rmsd, n)
            printf "%s %s %.1f %.1f %.1f %.1f\n", pairs, rec[n], distance, rmsd[1], low, lowest
        }'
}

printf '%-8s %4s %5s | %-31s | %-31s | %7s | %8s %8s %8s %8s\n' name nt pairs "sequence: rec med/best" \
    "-S: rec med/best" relaxed E_native E_seq E_S E_rel
printf '%-8s %4s %5s | %-31s | %-31s | %7s | %8s %8s %8s %8s\n' "" "" "" "rmsd med/best/lowest E" \
    "rmsd med/best/lowest E" "rmsd" "" min min min
for name in $names; do
    read -r length pairs native_energy <"$work/$name/native.summary"
    read -r s_rec s_best s_rmsd s_rmsd_best s_low s_rmsd_low < <(summary_of "$work/$name"/sequence-*.result)
    read -r r_rec r_best r_rmsd r_rmsd_best r_low r_rmsd_low < <(summary_of "$work/$name"/restrained-*.result)
    read -r _ _ x_rmsd _ x_low _ < <(summary_of "$work/$name"/relaxed-*.result)
    printf '%-8s %4d %5d | %4s %3s %6s %6s %6s | %4s %3s %6s %6s %6s | %7s | %8.1f %8s %8s %8s\n' "$name" \
        "$length" "$pairs" "$s_rec" "$s_best" "$s_rmsd" "$s_rmsd_best" "$s_rmsd_low" "$r_rec" "$r_best" "$r_rmsd" \
        "$r_rmsd_best" "$r_rmsd_low" "$x_rmsd" "$native_energy" "$s_low" "$r_low" "$x_low"
done
