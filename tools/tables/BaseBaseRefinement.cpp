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
    if (nucleotides == 0)
        fatal("no %s structure to refine the base-base tables with\n", what);
    return nucleotides;
}

}  // namespace

BaseBaseRefinement::BaseBaseRefinement(const DerivationParameters& p)
    : parameters(p), natives(p), simulated(p)
{
}

void BaseBaseRefinement::collect(const TrainingSet& nativeSet, const TrainingSet& simulatedSet)
{
    const int nativeNucleotides = collectAll(nativeSet, natives, "native");
    const int modelNucleotides = collectAll(simulatedSet, simulated, "simulated");
    nativeStructures = static_cast<int>(nativeSet.files.size());
    simulatedStructures = static_cast<int>(simulatedSet.files.size());
    const DerivationParameters& p = parameters;
    const std::vector<double> native = pooled(natives).smoothedCounts(p.smoothingBaseBase);
    const std::vector<double> model = pooled(simulated).smoothedCounts(p.smoothingBaseBase);
    const double perNative = static_cast<double>(nativeNucleotides) / modelNucleotides;
    const double a = p.pseudoCountBaseBase;
    corrections.resize(native.size());
    for (size_t cell = 0; cell < native.size(); ++cell)
        corrections[cell] = p.refinementWeight * std::log((model[cell] * perNative + a) / (native[cell] + a));
}

PointTable3D BaseBaseRefinement::pooled(const PairStatistics& statistics) const
{
    PointTable3D all = statistics.baseBase(0, 0);
    for (int own = 0; own < N_BASE_TYPES; ++own)
        for (int partner = 0; partner < N_BASE_TYPES; ++partner)
            if (own != 0 || partner != 0)
                all.add(statistics.baseBase(own, partner));
    return all;
}

void BaseBaseRefinement::apply(std::vector<double>& energies) const
{
    if (isEmpty())
        return;
    const double cap = parameters.capBaseBase;
    for (size_t cell = 0; cell < energies.size(); ++cell)
        energies[cell] = std::clamp(energies[cell] + corrections[cell], -cap, cap);
}

void BaseBaseRefinement::printSummary(FILE* file) const
{
    if (isEmpty())
        return;
    const auto [lowest, highest] = std::minmax_element(corrections.begin(), corrections.end());
    std::fprintf(file, "base-base refinement: %d natives, %d simulated models, correction %.2f to %.2f kT\n",
                 nativeStructures, simulatedStructures, *lowest, *highest);
}
