#pragma once

#include <utility>
#include <vector>

class CoarseGrainedStructure;

// The Watson-Crick pairs among chosen nucleotides of a structure, found with
// the programs' contact test from both sides: base planes facing each other
// and each base's middle point inside the other's first pairing ellipsoid
// (the ellipsoids exist for the canonical and wobble pairs). A pair is kept
// as the positions of its two nucleotides in the list of chosen ones, so that
// the pairs of a model and of a reference compare through a residue matching.
class BasePairs {
public:
    // chosen: positions of nucleotides in the structure (CoarseGrainedStructure::residue).
    BasePairs(CoarseGrainedStructure& structure, const std::vector<int>& chosen);

    int count() const { return static_cast<int>(pairs.size()); }
    // How many of these pairs the other set holds too.
    int countShared(const BasePairs& other) const;
    // Pairs (i, j), i < j, in increasing order.
    const std::vector<std::pair<int, int>>& list() const { return pairs; }

private:
    std::vector<std::pair<int, int>> pairs;
};
