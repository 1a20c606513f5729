#!/bin/bash
# Instructions per move attempt of a fixed run, counted by callgrind inside
# RNAStructure::simulationStep (so set-up and output are left out):
#   bench/count_instructions.sh [build folder] [local|mix|fold] [nucleotides] [iterations]
# The run folds the repeated 26-mer of the benchmarks at constant kT 0.7 with
# the shipped data/ tables, seed 3, one simulation step per iteration;
# "local" is one-atom 0.45, two-atom 0.45, nitrogen 0.1, "mix" the example's
# fractions (one-atom 0.3, two-atom 0.3, nitrogen 0.1, fragment 0.3),
# "fold" those of examples/fold.config (one-atom 0.1, two-atom 0.1, nitrogen
# 0.1, fragment 0.2, pair pivot 0.4, chain-end pivot 0.05, crankshaft 0.05).
# The same arguments give the same count on any machine with the same build.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
mix=${2:-local}
nucleotides=${3:-100}
iterations=${4:-200}

case $mix in
local) fractions=(0.45 0.45 0.1 0.0 0.0 0.0 0.0) ;;
mix) fractions=(0.3 0.3 0.1 0.3 0.0 0.0 0.0) ;;
fold) fractions=(0.1 0.1 0.1 0.2 0.4 0.05 0.05) ;;
*) echo "count_instructions.sh: the mix is local, mix or fold, not $mix" >&2; exit 1 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ln -s "$source_dir/data" data
pattern=GGGAGCUUCGAAGCUCCCAUGCAUCC
sequence=""
while [ ${#sequence} -lt "$nucleotides" ]; do sequence+=$pattern; done
echo "${sequence:0:$nucleotides}" > chain.seq
cat > run.config <<EOF
NUMBER_OF_ITERATIONS $iterations
INIT_TEMP 0.7
FINAL_TEMP 0.7
TRA_WRITE_IN_EVERY_N_ITERATIONS 50
FRACTION_OF_ONE_ATOM_MOVES ${fractions[0]}
FRACTION_OF_TWO_ATOMS_MOVES ${fractions[1]}
FRACTION_OF_NITROGEN_ATOM_MOVES ${fractions[2]}
FRACTION_OF_FRAGMENT_MOVES ${fractions[3]}
FRACTION_OF_PAIR_MOVES ${fractions[4]}
FRACTION_OF_ROTATE_END_MOVES ${fractions[5]}
FRACTION_OF_CRANKSHAFT_MOVES ${fractions[6]}
EOF
valgrind --tool=callgrind --callgrind-out-file=counts --toggle-collect='RNAStructure::simulationStep()' \
    "$build/Marlune" -s chain.seq -c run.config -R 3 -o run > run.log 2>&1
instructions=$(awk '/^summary:/ {print $2}' counts)
echo "$mix $nucleotides nt, $iterations iterations: $((instructions / (iterations * nucleotides))) instructions per attempt"
