#include "RunReadyStructure.h"

#include "structure/PairCandidates.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

// The pair pivot draws its candidate pairs with weights that grow with the
// square of the stem each could sit in: on GGGAAAACCC the three pairs of the
// full stem weigh 9, pairs that stack with one neighbour 4, lone pairs 1;
// nothing pairs across chains or closes a loop shorter than four.

namespace {

std::map<std::pair<int, int>, double> candidateWeights(const std::string& chains)
{
    RNAStructure s;
    setUpLikeARun(s, chains, 1, 1.0);
    s.listPairCandidates();
    std::map<std::pair<int, int>, double> weights;
    double before = 0.0;
    for (const PairCandidate& c : s.pairCandidates) {
        weights[{c.first, c.second}] = c.cumulativeWeight - before;
        before = c.cumulativeWeight;
    }
    return weights;
}

TEST(PairCandidatesTest, WeightsAreTheSquaredStemLengths)
{
    const std::map<std::pair<int, int>, double> expected = {
        {{0, 9}, 9}, {{1, 8}, 9}, {{2, 7}, 9},  // the stem GGG/CCC
        {{0, 8}, 4}, {{1, 7}, 4}, {{1, 9}, 4}, {{2, 8}, 4},
        {{0, 7}, 1}, {{2, 9}, 1},
    };
    EXPECT_EQ(candidateWeights("GGGAAAACCC"), expected);
}

TEST(PairCandidatesTest, NoCandidatesAcrossChainsOrAcrossShortLoops)
{
    EXPECT_TRUE(candidateWeights("GGAC GUCC").empty());
}

TEST(PairCandidatesTest, DrawsFallOnCandidatesInProportionToTheirWeights)
{
    RNAStructure s;
    setUpLikeARun(s, "GGGAAAACCC", 1, 1.0);
    s.listPairCandidates();
    const std::vector<PairCandidate>& c = s.pairCandidates;
    const double total = c.back().cumulativeWeight;
    EXPECT_EQ(&drawPairCandidate(c, 0.0), &c.front());
    EXPECT_EQ(&drawPairCandidate(c, (c[0].cumulativeWeight - 0.5) / total), &c[0]);
    EXPECT_EQ(&drawPairCandidate(c, (c[0].cumulativeWeight + 0.5) / total), &c[1]);
    EXPECT_EQ(&drawPairCandidate(c, 1.0 - 1e-12), &c.back());
}

// The list grows with the square of the length: a structure that makes no
// pair pivots never holds it; the first pair pivot lists it.
TEST(PairCandidatesTest, ListedOnlyForStructuresThatMakePairPivots)
{
    RNAStructure s;
    setUpLikeARun(s, "GGGAAAACCC", 1, 1.0);
    ASSERT_EQ(s.fractionOfPairPivotMoves, 0.0);
    EXPECT_TRUE(s.pairCandidates.empty());
    s.makeMove(MOVE_PAIR_PIVOT);
    EXPECT_FALSE(s.pairCandidates.empty());
}

}  // namespace
