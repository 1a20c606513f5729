/*
 * Averages the local atom positions of each base type into one conformer. A type needs at least
 * one add before idealBase, which divides by its count.
 */
#include "IdealBaseBuilder.h"

#include "AllAtomNames.h"
#include "nucleotide/Nucleotide.h"

#include <cstddef>

namespace {

constexpr double ETA_WITHOUT_NEIGHBOURS = 2.9;
constexpr double THETA_WITHOUT_NEIGHBOURS = 3.7;

}  // namespace

IdealBaseBuilder::IdealBaseBuilder() : sums(N_BASE_TYPES), counts(N_BASE_TYPES, 0)
{
    for (int type = 0; type < N_BASE_TYPES; ++type)
        sums[type].assign(numberOfBaseAtoms(type), Point3D());
}

void IdealBaseBuilder::add(int baseType, const std::vector<Point3D>& localAtoms)
{
    // Atoms are summed by position in the list, so each call must use the same atom order and no
    // more atoms than the type has.
    for (std::size_t k = 0; k < localAtoms.size(); ++k)
        sums[baseType][k] = sums[baseType][k] + localAtoms[k];
    ++counts[baseType];
}

RNAConformer IdealBaseBuilder::idealBase(int baseType) const
{
    std::vector<Point3D> mean = sums[baseType];
    for (Point3D& p : mean)
        p = p / counts[baseType];
    return RNAConformer(mean.data(), static_cast<int>(mean.size()), ETA_WITHOUT_NEIGHBOURS, THETA_WITHOUT_NEIGHBOURS);
}
