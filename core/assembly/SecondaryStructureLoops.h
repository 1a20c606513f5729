#pragma once

#include <utility>
#include <vector>

// Where the path of a loop meets a helix: it enters the helix at nucleotide
// `in` and leaves it at `out`. A loop closed by the pair (i, j) leaves its
// closing helix at i and enters it at j; it reaches a branch pair (k, l) at k
// and comes back at l.
struct HelixEnd {
    int in;
    int out;
};

// The unpaired nucleotides first ... last (none when last < first).
struct Segment {
    int first;
    int last;
    int length() const { return last - first + 1; }
};

// Stacked pairs from a loop's branch pair inwards, and the loop that the
// innermost pair closes.
struct Helix {
    std::vector<std::pair<int, int>> pairs;  // (5' nucleotide, partner), outermost first
    int innerLoop = -1;
};

// One loop of a nested secondary structure, its path read 5' to 3': segment
// s comes before ends[s]. A loop closed by a pair has one segment per end,
// its branches first in 5' to 3' order and the closing pair last: a hairpin
// one, a bulge or internal loop two, a multi-branch loop three or more. The
// exterior loop has its top-level pairs as ends and one segment more, the 3'
// tail after the last of them. helices[s] starts at branch end s.
struct Loop {
    bool exterior = false;
    std::vector<Segment> segments;
    std::vector<HelixEnd> ends;
    std::vector<Helix> helices;

    int numberOfBranches() const { return static_cast<int>(helices.size()); }
};

// The loops of a nested secondary structure over positions 0 ... n - 1
// (partner[i] the partner of i, or -1): the exterior loop first, then the
// loops depth-first in 5' to 3' order. Two stacked pairs form a helix step,
// not a loop. Crossing pairs end the program with a message.
std::vector<Loop> decomposeIntoLoops(const std::vector<int>& partner);

// The segment lengths of a loop, in order.
std::vector<int> segmentLengthsOf(const Loop& loop);

// The runs of consecutive positions along a loop's path, one per segment:
// from the end before it (the closing pair's i before segment 0) to the end
// after it. The exterior loop has no such runs.
std::vector<std::pair<int, int>> runsOf(const Loop& loop);
