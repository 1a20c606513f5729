#pragma once

// The nucleotide pairs that the pair-forming moves try to close: two bases of
// one chain that can form a canonical pair (their types have a pairing
// ellipsoid) with at least MIN_PAIR_LOOP_SPAN positions between them.

#include <vector>

class RNAStructure;

constexpr int MIN_PAIR_LOOP_SPAN = 4;

struct PairCandidate {
    int first;   // 5' nucleotide
    int second;  // 3' nucleotide, first + MIN_PAIR_LOOP_SPAN or later
};

std::vector<PairCandidate> findPairCandidates(const RNAStructure& s);
