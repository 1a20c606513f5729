#pragma once

#include "geometry/Point3D.h"
#include "tables/RNAConformer.h"

#include <vector>

// Averages, per base type, the base heavy atoms of observed bases in each
// base's own pairing frame (origin the middle point MB), giving one ideal
// base per type in the atom order of the all-atom model.
class IdealBaseBuilder {
public:
    IdealBaseBuilder();

    // One observed base: its atoms in the pairing frame, in the atom order of its type.
    void add(int baseType, const std::vector<Point3D>& localAtoms);
    int numberOfBases(int baseType) const { return counts[baseType]; }
    // The mean base, labelled with the eta and theta of a nucleotide without
    // neighbours (2.9, 3.7): the library holds it in its only bin.
    RNAConformer idealBase(int baseType) const;

private:
    std::vector<std::vector<Point3D>> sums;
    std::vector<int> counts;
};
