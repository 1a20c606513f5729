/*
 * Tests each pair of chosen nucleotides once for contact and stores the hits by list position. The
 * loops produce them in lexicographic order, which set_intersection in countShared requires of
 * both lists.
 */
#include "BasePairs.h"

#include "CoarseGrainedStructure.h"

#include <algorithm>
#include <iterator>

BasePairs::BasePairs(CoarseGrainedStructure& structure, const std::vector<int>& chosen)
{
    const int n = static_cast<int>(chosen.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (structure.residue(chosen[i]).isInWWContact(&structure.residue(chosen[j]), 1))
                pairs.emplace_back(i, j);
}

int BasePairs::countShared(const BasePairs& other) const
{
    std::vector<std::pair<int, int>> shared;
    std::set_intersection(pairs.begin(), pairs.end(), other.pairs.begin(), other.pairs.end(),
                          std::back_inserter(shared));
    return static_cast<int>(shared.size());
}
