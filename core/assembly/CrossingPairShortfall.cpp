#include "assembly/CrossingPairShortfall.h"

#include <algorithm>
#include <numeric>

namespace {

// A clash costs as much as a pair's C4' atoms this much too far apart (A).
constexpr double CLASH_COST = 2.0;

}  // namespace

double crossingPairShortfall(const PlacedModel& model, const std::vector<std::pair<int, int>>& crossingPairs)
{
    double shortfall = 0.0;
    for (const auto& [a, b] : crossingPairs)
        shortfall += std::max(0.0, model.atoms(a)[ATOM_C4].distance(model.atoms(b)[ATOM_C4]) - PAIRED_C4_DISTANCE);
    std::vector<int> all(model.size());
    std::iota(all.begin(), all.end(), 0);
    return shortfall + CLASH_COST * model.clashesOf(all);
}
