/*
 * Turns the difference between simulated and native base-base counts into an energy correction per
 * table cell. Each call of collect counts both sets afresh, scales the model counts to the
 * natives' size and adds the resulting logarithms to the running sums. Applying the sums to a
 * table and printing their range do nothing until a first round has been collected.
 */
#include "BaseBaseRefinement.h"

#include "geometry/Fatal.h"

#include <algorithm>
#include <cmath>

namespace {

// Counts the structures of the set into the statistics; returns their usable nucleotides.
int collectAll(const TrainingSet& set, PairStatistics& statistics, const char* what)
{
    int nucleotides = 0;
    for (const std::string& file : set.files) {
        TrainingStructure structure(file);
        statistics.collect(structure);
        nucleotides += structure.numberOfUsable();
    }
    // Also keeps the ratio of nucleotide numbers in collect free of a division by zero.
    if (nucleotides == 0)
        fatal("no %s structure to refine the base-base tables with\n", what);
    return nucleotides;
}

}  // namespace

BaseBaseRefinement::BaseBaseRefinement(const DerivationParameters& p)
    : parameters(p), corrections(N_BASE_TYPES * N_BASE_TYPES)
{
}

void BaseBaseRefinement::collect(const TrainingSet& nativeSet, const TrainingSet& simulatedSet)
{
    // New statistics for each call, so that rounds add up as corrections and their counts never
    // mix.
    PairStatistics natives(parameters), simulated(parameters);
    const int nativeNucleotides = collectAll(nativeSet, natives, "native");
    const int modelNucleotides = collectAll(simulatedSet, simulated, "simulated");
    ++rounds;
    nativeStructures += static_cast<int>(nativeSet.files.size());
    simulatedStructures += static_cast<int>(simulatedSet.files.size());
    // With 1000 native and 4000 model nucleotides this is 0.25, so 40 model counts in a cell weigh
    // as much as 10 native ones.
    const double perNative = static_cast<double>(nativeNucleotides) / modelNucleotides;
    const bool byType = parameters.refinementByType != 0;
    // The pooled correction is the same for every pair of types and is therefore computed once,
    // before the loops.
    const std::vector<double> shared = byType ? std::vector<double>()
                                              : correction(pooled(natives), pooled(simulated), perNative);
    for (int own = 0; own < N_BASE_TYPES; ++own)
        for (int partner = 0; partner < N_BASE_TYPES; ++partner) {
            const std::vector<double> added =
                byType ? correction(natives.baseBase(own, partner), simulated.baseBase(own, partner), perNative)
                       : shared;
            std::vector<double>& sum = corrections[own * N_BASE_TYPES + partner];
            // Creates the cells as zeros in the first round; later rounds find the size already
            // right and keep their sums.
            sum.resize(added.size(), 0.0);
            for (size_t cell = 0; cell < added.size(); ++cell)
                sum[cell] += added[cell];
        }
}

std::vector<double> BaseBaseRefinement::correction(const PointTable3D& native, const PointTable3D& model,
                                                   double perNative) const
{
    const DerivationParameters& p = parameters;
    const std::vector<double> n = native.smoothedCounts(p.smoothingBaseBase);
    const std::vector<double> m = model.smoothedCounts(p.smoothingBaseBase);
    const double a = p.pseudoCountBaseBase;
    std::vector<double> result(n.size());
    // With weight 1, pseudo-count 1, a scaled model count of 3 and a native count of 1, the cell
    // gets ln(4 / 2), about 0.69, a penalty. Equal counts give 0, and a positive pseudo-count
    // keeps the logarithm finite where a count is zero.
    for (size_t cell = 0; cell < n.size(); ++cell)
        result[cell] = p.refinementWeight * std::log((m[cell] * perNative + a) / (n[cell] + a));
    return result;
}

PointTable3D BaseBaseRefinement::pooled(const PairStatistics& statistics) const
{
    // Starts as a copy of the first pair's table, which the loops must then skip so as not to
    // count it twice.
    PointTable3D all = statistics.baseBase(0, 0);
    for (int own = 0; own < N_BASE_TYPES; ++own)
        for (int partner = 0; partner < N_BASE_TYPES; ++partner)
            if (own != 0 || partner != 0)
                all.add(statistics.baseBase(own, partner));
    return all;
}

void BaseBaseRefinement::apply(std::vector<double>& energies, int own, int partner) const
{
    // Before the first round the correction vectors have no cells to read; the energies then stay
    // as they are, without the cap being applied.
    if (isEmpty())
        return;
    const std::vector<double>& correction = corrections[own * N_BASE_TYPES + partner];
    const double cap = parameters.capBaseBase;
    // The cap limits the sum, not the correction alone: with a cap of 5, an energy of 4.8 and a
    // correction of 0.5 give 5. The table needs the same cell layout as the counted tables.
    for (size_t cell = 0; cell < energies.size(); ++cell)
        energies[cell] = std::clamp(energies[cell] + correction[cell], -cap, cap);
}

void BaseBaseRefinement::printSummary(FILE* file) const
{
    if (isEmpty())
        return;
    // The early return above guarantees that a first cell exists to start from.
    double lowest = corrections[0][0], highest = corrections[0][0];
    for (const std::vector<double>& correction : corrections) {
        const auto [low, high] = std::minmax_element(correction.begin(), correction.end());
        lowest = std::min(lowest, *low);
        highest = std::max(highest, *high);
    }
    std::fprintf(file,
                 "base-base refinement: %d natives, %d simulated models in %d round%s, correction %.2f to %.2f kT%s\n",
                 nativeStructures, simulatedStructures, rounds, rounds == 1 ? "" : "s", lowest, highest,
                 parameters.refinementByType == 0 ? "" : " (per base-type pair)");
}
