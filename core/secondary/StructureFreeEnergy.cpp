/*
 * Scores a given set of pairs by walking down its loops. The pairs first become a partner array,
 * from which the exterior loop is read; branchSum and closedBy then call each other until hairpins
 * end the descent. An impossible part yields infinity, which finite terms added on the way up
 * cannot cancel.
 */
#include "secondary/StructureFreeEnergy.h"

#include <limits>

namespace {

constexpr double IMPOSSIBLE = std::numeric_limits<double>::infinity();

using Pairs = std::vector<std::pair<int, int>>;

class LoopWalk {
public:
    LoopWalk(const NearestNeighbourEnergy& model_, std::vector<int> partner_)
        : model(model_), partner(std::move(partner_))
    {
    }

    // The exterior loop and everything inside it.
    double exterior() const
    {
        Pairs branches;
        if (!innerPairs(-1, model.length(), branches))
            return IMPOSSIBLE;
        return branchSum(branches, true);
    }

private:
    // The pairs directly inside (i, j) (the whole chain for i = -1); false if
    // a pair reaches out of it.
    bool innerPairs(int i, int j, Pairs& inner) const
    {
        for (int k = i + 1; k < j; ++k) {
            const int l = partner[k];
            if (l < 0)
                continue;
            // With pairs (0, 5) and (3, 8) the exterior walk jumps from 0 past 5 and then meets 8,
            // whose partner 3 lies behind it: the pairs cross.
            if (l < k || l >= j)
                return false;
            inner.emplace_back(k, l);
            // The walk resumes at l + 1, leaving whatever (k, l) encloses to closedBy.
            k = l;
        }
        return true;
    }

    // The branches of a loop, each scored as a branch of that loop and with
    // its own loop.
    double branchSum(const Pairs& branches, bool exteriorKind) const
    {
        double e = 0.0;
        for (const auto& [k, l] : branches) {
            if (!model.canPair(k, l))
                return IMPOSSIBLE;
            e += (exteriorKind ? model.exteriorBranch(k, l) : model.multiloopBranch(k, l)) + closedBy(k, l);
        }
        return e;
    }

    double closedBy(int i, int j) const
    {
        Pairs inner;
        if (!model.canPair(i, j) || !innerPairs(i, j, inner))
            return IMPOSSIBLE;
        bool breakInLoop = model.breakWithin(i, j);
        int unpaired = j - i - 1;
        for (const auto& [k, l] : inner) {
            // A break inside an inner pair belongs to a deeper loop, not to this one.
            if (model.breakWithin(k, l))
                breakInLoop = false;
            // For (2, 12) around (4, 10), 9 - 7 leaves the 2 unpaired nucleotides 3 and 11.
            unpaired -= l - k + 1;
        }
        // A loop holding the break is open, so its branches score as exterior ones, however many
        // there are.
        if (breakInLoop)
            return model.breakLoop(i, j) + branchSum(inner, true);
        if (inner.empty())
            return model.hairpin(i, j);
        if (inner.size() == 1) {
            const auto [k, l] = inner.front();
            if (unpaired > NearestNeighbourEnergy::MAX_INTERIOR_LOOP)
                return IMPOSSIBLE;
            return model.interior(i, j, k, l) + closedBy(k, l);
        }
        return model.multiloopClosing(i, j) + NearestNeighbourEnergy::MULTILOOP_UNPAIRED * unpaired +
               branchSum(inner, false);
    }

    const NearestNeighbourEnergy& model;
    std::vector<int> partner;
};

}  // namespace

double freeEnergyOfStructure(const NearestNeighbourEnergy& model, const Pairs& pairs)
{
    std::vector<int> partner(model.length(), -1);
    for (const auto& [i, j] : pairs) {
        // The range tests run first, so partner is never indexed out of bounds. A pair listed
        // twice is refused like any reused nucleotide.
        if (i < 0 || j >= model.length() || i >= j || partner[i] >= 0 || partner[j] >= 0)
            return IMPOSSIBLE;
        partner[i] = j;
        partner[j] = i;
    }
    return LoopWalk(model, std::move(partner)).exterior();
}
