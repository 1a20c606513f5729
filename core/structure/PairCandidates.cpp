#include "structure/PairCandidates.h"

#include "structure/RNAStructure.h"

std::vector<PairCandidate> findPairCandidates(const RNAStructure& s)
{
    std::vector<PairCandidate> pairs;
    for (const ChainRecord& chain : s.chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            for (int j = i + MIN_PAIR_LOOP_SPAN; j <= chain.lastNucleotide; ++j) {
                const Nucleotide_Base3Atoms& a = s.nucleotide(i);
                const Nucleotide_Base3Atoms& b = s.nucleotide(j);
                if (a.pairEllipsoids[b.baseType] && b.pairEllipsoids[a.baseType])
                    pairs.push_back({i, j});
            }
    return pairs;
}
