/*
 * Turns the chain strings into base indices for the energy model and derives two sets of pairs
 * from that model. The lowest-energy tables come first, because their result sets the scale of the
 * partition function tables, from which the outside tables are then built. One set is traced back
 * through the lowest-energy tables, the other is picked by pair probability.
 */
#include "secondary/SecondaryStructurePrediction.h"

#include "geometry/Fatal.h"
#include "secondary/FoldingTables.h"

#include <algorithm>
#include <cstring>

NearestNeighbourEnergy nearestNeighbourModelOf(const std::vector<std::string>& chains)
{
    if (chains.empty() || chains.size() > 2)
        fatal("a secondary structure is predicted for one or two chains, not %d\n", static_cast<int>(chains.size()));
    std::vector<int> bases;
    for (const std::string& chain : chains) {
        for (char letter : chain) {
            // strchr also finds the terminating zero of its string, so a zero letter has to be
            // turned away beforehand.
            const char* found = letter ? std::strchr("ACGU", letter) : nullptr;
            if (!found)
                fatal("a secondary structure is predicted for the bases A, C, G and U, not %c\n", letter);
            bases.push_back(static_cast<int>(found - "ACGU"));
        }
    }
    // The last nucleotide of the first chain, counted from 0: chains of 5 and 7 bases give 4. A
    // single chain gives -1.
    const int breakAfter = chains.size() == 2 ? static_cast<int>(chains[0].size()) - 1 : -1;
    return NearestNeighbourEnergy(std::move(bases), breakAfter);
}

namespace {

// The pairs of a cell's best decomposition, followed down to the bottom.
std::vector<std::pair<int, int>> bestPairs(const InsideTables<MinimumFreeEnergyAlgebra>& tables)
{
    std::vector<std::pair<int, int>> pairs;
    std::vector<Cell> pending{tables.whole()};
    while (!pending.empty()) {
        const Cell cell = pending.back();
        pending.pop_back();
        if (cell.kind == CellKind::Exterior && cell.empty())
            continue;
        if (cell.kind == CellKind::Closed)
            pairs.emplace_back(cell.i, cell.j);
        const double best = tables.value(cell);
        bool found = false;
        forEachLoopTerm(tables.model, cell, [&](const LoopTerm& term) {
            // The comparison is exact, so termValue has to reproduce the stored minimum to the
            // last bit. Of several equally good terms only the first is followed; following more
            // would mix the pairs of different structures.
            if (found || tables.termValue(term) != best)
                return;
            found = true;
            if (term.cells >= 1)
                pending.push_back(term.first);
            if (term.cells == 2)
                pending.push_back(term.second);
        });
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace

PredictedSecondaryStructure predictSecondaryStructure(const NearestNeighbourEnergy& model)
{
    const int n = model.length();
    PredictedSecondaryStructure prediction;
    // The scale below divides by n.
    if (n == 0)
        return prediction;
    const InsideTables<MinimumFreeEnergyAlgebra> lowest(model, MinimumFreeEnergyAlgebra());
    prediction.minimumFreeEnergy = lowest.value(lowest.whole());
    prediction.minimumFreeEnergyPairs = bestPairs(lowest);

    // Scaled so that the partition function of the whole chain is about the
    // weight of its best structure.
    const double scale = std::exp(prediction.minimumFreeEnergy / (NearestNeighbourEnergy::RT * n));
    const InsideTables<PartitionFunctionAlgebra> inside(model, PartitionFunctionAlgebra(scale, n));
    const OutsideTables outside(inside);
    // Two pairs that share a nucleotide exclude each other, so their probabilities cannot both
    // exceed one half and no check for conflicts is needed.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (model.canPair(i, j) && outside.pairProbability(i, j) > 0.5)
                prediction.centroidPairs.emplace_back(i, j);
    return prediction;
}
