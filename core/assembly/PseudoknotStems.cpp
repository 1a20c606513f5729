/*
 * Cuts the crossing pairs into stems, keeps those that close an H-type pseudoknot and stacks them
 * on the helix of their hairpin. The stems found by hTypeStems feed both other functions:
 * stackPseudoknotStems places their pairs, and runsBesideStems lists the unpaired stretches next
 * to them. The pair order within a stem, innermost first, matters throughout, since the strand
 * limits and the stacking both rely on it.
 */
#include "assembly/PseudoknotStems.h"

#include <algorithm>

namespace {

// Unpaired nucleotides a stem's pairs may skip on their two strands together.
constexpr int MAX_STEM_BULGE = 1;

using Pairs = std::vector<std::pair<int, int>>;

// The crossing pairs cut into stems, each from its innermost pair (the
// largest 5' nucleotide) outwards.
std::vector<Pairs> stemsOf(Pairs pairs)
{
    // With the 5' nucleotides falling, a pair further out comes later in the list, so one forward
    // pass grows a stem.
    std::sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<char> used(pairs.size(), 0);
    std::vector<Pairs> stems;
    for (size_t s = 0; s < pairs.size(); ++s) {
        if (used[s])
            continue;
        Pairs stem = {pairs[s]};
        used[s] = 1;
        for (size_t k = s + 1; k < pairs.size(); ++k) {
            const auto [a, b] = stem.back();
            const auto [c, d] = pairs[k];
            // The allowance holds for each step anew. From (20, 40), the pair (19, 41) skips none
            // and (18, 41) skips one, so either fits; (18, 42) skips two and is left for another
            // stem.
            if (!used[k] && c < a && d > b && (a - c - 1) + (d - b - 1) <= MAX_STEM_BULGE) {
                stem.push_back(pairs[k]);
                used[k] = 1;
            }
        }
        stems.push_back(stem);
    }
    return stems;
}

// Looks at nested pairs only, so the stem's own strand, which lies within the range tested, counts
// as unpaired.
bool unpaired(const AssemblyInput& input, int from, int to)
{
    for (int p = from; p <= to; ++p)
        if (input.partner[p] >= 0)
            return false;
    return true;
}

bool unbroken(const AssemblyInput& input, int from, int to)
{
    for (int p = from; p < to; ++p)
        if (input.breaksAfter(p))
            return false;
    return true;
}

// Whether the stem closes an H-type pseudoknot with the helix: one strand in
// the helix's hairpin loop, the other in the unpaired nucleotides after the
// helix (or before it).
bool closesHType(const AssemblyInput& input, const Pairs& stem, const Helix& helix, const Segment& hairpin)
{
    // The front pair is the innermost and the back pair the outermost: (20, 40), (19, 41) gives
    // strands 19 to 20 and 40 to 41.
    const int fivePrimeLow = stem.back().first, fivePrimeHigh = stem.front().first;
    const int threePrimeLow = stem.front().second, threePrimeHigh = stem.back().second;
    const int outerFirst = helix.pairs.front().first, outerSecond = helix.pairs.front().second;
    // For a helix from (5, 30) to (11, 24) with hairpin 12 to 23, that stem has 19 to 20 in the
    // loop and 40 beyond 30, so it fits if 31 to 41 hold no nested pair.
    const bool strandInLoopBeforeTail = hairpin.first <= fivePrimeLow && fivePrimeHigh <= hairpin.last &&
                                        threePrimeLow > outerSecond &&
                                        unpaired(input, outerSecond + 1, threePrimeHigh);
    const bool strandInLoopAfterHead = hairpin.first <= threePrimeLow && threePrimeHigh <= hairpin.last &&
                                       fivePrimeHigh < outerFirst && unpaired(input, fivePrimeLow, outerFirst - 1);
    // The chain must be whole over helix and stem together, here from 5 to 41.
    return (strandInLoopBeforeTail || strandInLoopAfterHead) &&
           unbroken(input, std::min(fivePrimeLow, outerFirst), std::max(threePrimeHigh, outerSecond));
}

}  // namespace

std::vector<PseudoknotStem> hTypeStems(const AssemblyInput& input, const std::vector<Loop>& loops)
{
    std::vector<PseudoknotStem> found;
    std::vector<char> hairpinTaken(loops.size(), 0);
    for (const Pairs& stem : stemsOf(input.crossingPairs))
        for (const Loop& loop : loops)
            for (const Helix& helix : loop.helices) {
                const Loop& inner = loops[helix.innerLoop];
                // A hairpin accepts one stem, the first that fits in the order of stemsOf, so two
                // stems are never stacked on the same closing pair.
                if (hairpinTaken[helix.innerLoop] || inner.exterior || inner.segments.size() != 1 ||
                    !closesHType(input, stem, helix, inner.segments[0]))
                    continue;
                hairpinTaken[helix.innerLoop] = 1;
                found.push_back({stem, helix.pairs.back().first, helix.pairs.back().second});
            }
    return found;
}

void stackPseudoknotStems(PlacedModel& model, const std::vector<PseudoknotStem>& stems, const HelixBuilder& builder)
{
    for (const PseudoknotStem& stem : stems) {
        int below = stem.onFirst, belowPartner = stem.onSecond;
        for (const auto& [a, b] : stem.pairs) {
            // The pair is turned round so that each strand of the helix runs on in its own
            // direction: on (11, 24) follow (40, 20) and (41, 19), one side rising and the other
            // falling. A bulged nucleotide is not placed here; runsBesideStems returns it.
            builder.stackPair(model, below, belowPartner, b, a);
            below = b;
            belowPartner = a;
        }
    }
}

std::vector<std::pair<int, int>> runsBesideStems(const AssemblyInput& input, const std::vector<PseudoknotStem>& stems)
{
    const int n = input.size();
    std::vector<char> inStem(n, 0);
    for (const PseudoknotStem& stem : stems)
        for (const auto& [a, b] : stem.pairs)
            inStem[a] = inStem[b] = 1;
    // Crossing pairs that are in none of the given stems count as free here.
    auto free = [&](int p) { return input.partner[p] < 0 && !inStem[p]; };
    std::vector<std::pair<int, int>> runs;
    for (int first = 0; first < n;) {
        if (!free(first)) {
            ++first;
            continue;
        }
        int last = first;
        // A chain break ends the run even when the next nucleotide is free; that one then starts a
        // run of its own.
        while (last + 1 < n && free(last + 1) && !input.breaksAfter(last))
            ++last;
        // A stem nucleotide across a chain break is no neighbour, so it does not cause the run to
        // be laid again.
        const bool stemBefore = first > 0 && !input.breaksAfter(first - 1) && inStem[first - 1];
        const bool stemAfter = last + 1 < n && !input.breaksAfter(last) && inStem[last + 1];
        if (stemBefore || stemAfter)
            runs.emplace_back(first, last);
        first = last + 1;
    }
    return runs;
}
