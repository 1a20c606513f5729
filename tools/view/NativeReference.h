#pragma once

#include "BasePairs.h"
#include "CoarseGrainedStructure.h"
#include "ResidueMatching.h"

#include "geometry/Point3D.h"

#include <string>
#include <utility>
#include <vector>

class Ellipsoids_ReadAndStore;

// A native structure that the frames of a run are compared with: its
// nucleotides matched with the template's, its pseudo-atoms over the matched
// nucleotides (the fixed set of every superposition) and its Watson-Crick pairs.
class NativeReference {
public:
    // Fewer than Comparison::MIN_SHARED_RESIDUES matched nucleotides end the program.
    NativeReference(const std::string& fileName, const CoarseGrainedStructure& templateStructure, MatchRule rule,
                    Ellipsoids_ReadAndStore& ellipsoids);

    const std::string& fileName() const { return structure.fileName(); }
    const ResidueMatching& matching() const { return matched; }
    const std::vector<Point3D>& matchedAtoms() const { return atoms; }
    // The native pairs, as positions in the list of matched nucleotides.
    const BasePairs& pairs() const { return nativePairs; }
    // The native pairs as template nucleotide positions.
    std::vector<std::pair<int, int>> pairsInTemplate() const;

private:
    CoarseGrainedStructure structure;
    ResidueMatching matched;
    std::vector<Point3D> atoms;
    BasePairs nativePairs;
};
