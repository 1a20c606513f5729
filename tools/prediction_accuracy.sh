#!/usr/bin/env bash
# How well the secondary-structure prediction of PREDICT_SECONDARY_STRUCTURE recovers the Watson-Crick pairs of
# experimental structures: every structure of one or two chains of A, C, G and U with at least 3 detected pairs, up to
# MAX_LENGTH nucleotides (default 400), is read (Marlune -p, -n 0: its detected pairs, every line of its
# .ss_detected), its sequence is predicted (Marlune -s with a configuration of no iterations) and the pairs compared.
#
# Usage: tools/prediction_accuracy.sh [structures folder] [work folder]
#   structures folder  all-atom PDB files (default: structures/train of the build folder)
#   work folder        where the runs are made (default: a new temporary folder)
# Environment: BUILD (default build), KIND (CENTROID or MINIMUM_FREE_ENERGY, default CENTROID), JOBS (default the
#   number of processors), MAX_LENGTH.
# Prints one line per structure (name, length, native pairs, predicted, predicted and native), then the totals:
# sensitivity (share of the native pairs predicted) and positive predictive value (share of the predicted pairs that
# are native).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD:-$root/build}" && pwd)
structures=$(cd "${1:-$build/structures/train}" && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
printf 'NUMBER_OF_ITERATIONS 0\nPREDICT_SECONDARY_STRUCTURE %s\n' "${KIND:-CENTROID}" >"$work/predict.config"
ln -sfn "$root/data" "$work/data"
export build work MAX_LENGTH="${MAX_LENGTH:-400}"

# The pairs (i j, counted over all chains) of bracket lines, one per output line.
pairs_of() {
    awk '{ gsub(/ /, ""); n = 0
           for (i = 1; i <= length($0); i++) {
               c = substr($0, i, 1)
               if (c == "(") open[++n] = i
               else if (c == ")") print open[n--], i
           } }' "$@" | sort
}

one() {
    local pdb=$1 name
    name=$(basename "$pdb" .pdb)
    mkdir -p "$work/$name" && cd "$work/$name"
    ln -sfn ../data data
    "$build/Marlune" -p "$pdb" -n 0 -o native >/dev/null 2>&1 || return 0
    awk '/^ATOM/ && substr($0, 13, 4) == " P  " {
             chain = substr($0, 22, 1); if (seen && chain != last) printf " "
             printf "%s", substr($0, 20, 1); last = chain; seen = 1 }
         END { print "" }' native-000001.pdb >native.seq
    local words length
    words=$(wc -w <native.seq)
    length=$(tr -d ' \n' <native.seq | wc -c)
    [ "$words" -le 2 ] && [ "$length" -le "$MAX_LENGTH" ] && ! grep -q '[^ACGU ]' native.seq || return 0
    pairs_of native-000001.ss_detected >native.pairs
    [ "$(wc -l <native.pairs)" -ge 3 ] || return 0
    "$build/Marlune" -s native.seq -c ../predict.config -o predicted >/dev/null 2>&1 || return 0
    pairs_of predicted.ss_predicted >predicted.pairs
    echo "$name $length $(wc -l <native.pairs) $(wc -l <predicted.pairs) $(comm -12 native.pairs predicted.pairs | wc -l)"
}
export -f one pairs_of

ls "$structures"/*.pdb | xargs -P "${JOBS:-$(nproc)}" -n 1 bash -c 'one "$0"' | sort >"$work/accuracy.txt"
cat "$work/accuracy.txt"
awk '{ native += $3; predicted += $4; both += $5 }
     END { printf "%d structures, %d native pairs: sensitivity %.3f, positive predictive value %.3f\n",
                  NR, native, both / native, both / predicted }' "$work/accuracy.txt"
