#pragma once

// The nucleotide pairs that the pair-forming moves try to close: two bases of
// one chain that can form a canonical pair (their types have a pairing
// ellipsoid) with at least MIN_PAIR_LOOP_SPAN positions between them.
//
// A pair is drawn with a weight that grows with the square of the longest
// run of stacked candidate pairs, (i - k, j + k) ... (i + m, j - m), that
// runs through it: a pair that could sit in a helix is proposed more often
// than one that could only stand alone. The weights depend on the sequence
// alone, so the choice is the same forward and back and the moves keep
// detailed balance.

#include <vector>

class RNAStructure;

constexpr int MIN_PAIR_LOOP_SPAN = 4;

struct PairCandidate {
    int first;                // 5' nucleotide
    int second;               // 3' nucleotide, first + MIN_PAIR_LOOP_SPAN or later
    double cumulativeWeight;  // the weights of this candidate and all before it
};

std::vector<PairCandidate> findPairCandidates(const RNAStructure& s);

// The candidate that a uniform number in [0, 1) falls on; the list must not be empty.
const PairCandidate& drawPairCandidate(const std::vector<PairCandidate>& candidates, double uniform);
