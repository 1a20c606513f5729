#!/usr/bin/env bash
# Folds the example hairpin briefly, writes the run's page with a native
# structure and an all-atom frame, and checks the page in headless Chromium.
# usage: browser_test.sh Marlune Marlune_trafl2pdbs Marlune_view source_dir view_js_dir [screenshot.png]
# Exit status 77 (skipped) where no browser or no node is to be had.
set -euo pipefail
marlune=$1 converter=$2 view=$3 source=$4 js=$5 screenshot=${6:-}
command -v node >/dev/null || { echo "SKIPPED: node is not installed; the page was not tested in a browser"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ln -s "$source/data" data
cp "$source/examples/hairpin.seq" "$source/examples/hairpin.ss" .
printf 'NUMBER_OF_ITERATIONS 4000\nINIT_TEMP 0.95\nFINAL_TEMP 0.5\nTRA_WRITE_IN_EVERY_N_ITERATIONS 100\n' >run.config
printf 'SECOND_STRC_RESTRAINTS_WEIGHT 5\nFRACTION_OF_FRAGMENT_MOVES 0.3\n' >>run.config
"$marlune" -s hairpin.seq -S hairpin.ss -c run.config -R 7 -o run >run.log 2>&1 || { cat run.log; exit 1; }
frames=$(grep -c . run.trafl)
last=$((frames / 2))
# The last frame, coarse-grained and all-atom: the first stands in for a native structure.
"$converter" run-000001.pdb run.trafl "$last" >convert.log 2>&1 || { cat convert.log; exit 1; }
"$converter" run-000001.pdb run.trafl AA "$last" >>convert.log 2>&1 || { cat convert.log; exit 1; }
mv "$(printf 'run-%06d.pdb' "$last")" native.pdb
# A second trajectory of the same template, as replicas write: its first 20 frames.
head -n 40 run.trafl >replica.trafl
"$view" -o page.html -n native.pdb -a "$(printf 'run-%06d_AA.pdb' "$last")" run-000001.pdb run.trafl replica.trafl
MARLUNE_VIEW_JS_DIR="$js" node "$source/tests/tools/view/page_test.mjs" page.html "$screenshot"
