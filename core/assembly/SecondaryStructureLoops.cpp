/*
 * Turns a partner list into a flat vector of loops that refer to each other by index. readRegion
 * reads one loop's path and jumps over each branch, helixFrom follows the stacked pairs of that
 * branch, and addInnerLoops reads the region inside the innermost pair, recursively.
 */
#include "assembly/SecondaryStructureLoops.h"

#include "geometry/Fatal.h"

#include <cstddef>

namespace {

// The pairs stacked inwards from (k, l) and the region inside the innermost.
Helix helixFrom(const std::vector<int>& partner, int k, int l)
{
    Helix helix;
    helix.pairs.push_back({k, l});
    // Stops before the two sides meet: (0, 9), (1, 8), (2, 7) form one helix when 3 and 6 are not
    // paired together.
    while (k + 1 < l - 1 && partner[k + 1] == l - 1)
        helix.pairs.push_back({++k, --l});
    return helix;
}

// The unpaired segments and the pairs met between first and last, which
// belong to the loop being read; its helices are followed later.
void readRegion(const std::vector<int>& partner, int first, int last, Loop& loop)
{
    int start = first;
    for (int k = first; k <= last;) {
        if (partner[k] < 0) {
            ++k;
            continue;
        }
        const int l = partner[k];
        // A partner before k or beyond last lies outside the region, as for a pair (5, 12) in
        // region 3 to 8.
        if (l < k || l > last)
            fatal("the pair of nucleotides %d and %d crosses another pair: the loops need nested pairs\n", k + 1,
                  l + 1);
        // Empty segments are kept too, with last = first - 1, so that segment s stays the one
        // before ends[s].
        loop.segments.push_back({start, k - 1});
        loop.ends.push_back({k, l});
        loop.helices.push_back(helixFrom(partner, k, l));
        k = l + 1;
        start = k;
    }
    loop.segments.push_back({start, last});
}

void addInnerLoops(const std::vector<int>& partner, int index, std::vector<Loop>& loops)
{
    for (std::size_t h = 0; h < loops[index].helices.size(); ++h) {
        const auto [i, j] = loops[index].helices[h].pairs.back();
        Loop inner;
        readRegion(partner, i + 1, j - 1, inner);
        // The closing pair goes last and reversed, since the path enters it at j and leaves at i;
        // it also makes ends as many as segments.
        inner.ends.push_back(HelixEnd{j, i});
        // The index is set before the push, while size() still equals it. Loops are reached by
        // index because push_back may move them.
        loops[index].helices[h].innerLoop = static_cast<int>(loops.size());
        loops.push_back(std::move(inner));
        addInnerLoops(partner, loops[index].helices[h].innerLoop, loops);
    }
}

}  // namespace

std::vector<Loop> decomposeIntoLoops(const std::vector<int>& partner)
{
    std::vector<Loop> loops(1);
    loops[0].exterior = true;
    readRegion(partner, 0, static_cast<int>(partner.size()) - 1, loops[0]);
    addInnerLoops(partner, 0, loops);
    return loops;
}

std::vector<int> segmentLengthsOf(const Loop& loop)
{
    std::vector<int> lengths;
    for (const Segment& segment : loop.segments)
        lengths.push_back(segment.length());
    return lengths;
}

std::vector<std::pair<int, int>> runsOf(const Loop& loop)
{
    std::vector<std::pair<int, int>> runs;
    if (loop.exterior)
        return runs;
    // An internal loop closed by (2, 20) with branch (5, 16) gives the runs 2 to 5 and 16 to 20.
    for (std::size_t s = 0; s < loop.segments.size(); ++s) {
        const HelixEnd& before = s == 0 ? loop.ends.back() : loop.ends[s - 1];
        runs.push_back({before.out, loop.ends[s].in});
    }
    return runs;
}
