/*
 * Lists the base pairs that a pair-forming move may try and draws one by weight. The scan covers
 * each chain separately, tests a pair in both directions and weighs it by the squared length of
 * its stacked run. The list stores running totals instead of single weights, so a draw is one
 * binary search.
 */
#include "structure/PairCandidates.h"

#include "structure/RNAStructure.h"

#include <algorithm>

namespace {

bool canPair(const RNAStructure& s, int i, int j)
{
    const Nucleotide_Base3Atoms& a = s.nucleotide(i);
    const Nucleotide_Base3Atoms& b = s.nucleotide(j);
    // Either base may later be the fixed one, whose ellipsoid pairGeometry dereferences, so both
    // entries must exist.
    return a.pairEllipsoids[b.baseType] && b.pairEllipsoids[a.baseType];
}

// How many candidate pairs stack in an unbroken run through (i, j) of one chain.
int stemLength(const RNAStructure& s, const ChainRecord& chain, int i, int j)
{
    int outward = 0;
    while (i - outward - 1 >= chain.firstNucleotide && j + outward + 1 <= chain.lastNucleotide &&
           canPair(s, i - outward - 1, j + outward + 1))
        ++outward;
    int inward = 0;
    while ((j - inward - 1) - (i + inward + 1) >= MIN_PAIR_LOOP_SPAN && canPair(s, i + inward + 1, j - inward - 1))
        ++inward;
    return outward + 1 + inward;
}

}  // namespace

std::vector<PairCandidate> findPairCandidates(const RNAStructure& s)
{
    std::vector<PairCandidate> pairs;
    double total = 0.0;
    for (const ChainRecord& chain : s.chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            for (int j = i + MIN_PAIR_LOOP_SPAN; j <= chain.lastNucleotide; ++j)
                if (canPair(s, i, j)) {
                    const int length = stemLength(s, chain, i, j);
                    // length is at least 1, so total strictly rises and the list stays sorted for
                    // the search.
                    total += length * length;
                    pairs.push_back({i, j, total});
                }
    return pairs;
}

const PairCandidate& drawPairCandidate(const std::vector<PairCandidate>& candidates, double uniform)
{
    const double target = uniform * candidates.back().cumulativeWeight;
    // Runs of 1 and 3 give totals 1 and 10: a uniform of 0.05 makes the target 0.5 and takes the
    // first, 0.5 makes it 5 and takes the second.
    const auto found = std::upper_bound(candidates.begin(), candidates.end(), target,
                                        [](double t, const PairCandidate& c) { return t < c.cumulativeWeight; });
    return found == candidates.end() ? candidates.back() : *found;
}
