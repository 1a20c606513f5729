/*
 * Checks how a secondary structure is split into loops by writing the structures as bracket
 * strings. partnersOf turns a string into the partner array that decomposeIntoLoops takes, and
 * described flattens the result into a short text of kinds and segment lengths in order. Ends,
 * helices and runs, which that text drops, are checked on one junction.
 */
#include "assembly/SecondaryStructureLoops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Partner of each position, from 0, or -1 where unpaired: "(..)" gives 3, -1, -1, 0. Each ')'
// takes the latest '(' still open, so the brackets must balance.
std::vector<int> partnersOf(const std::string& brackets)
{
    std::vector<int> partner(brackets.size(), -1), open;
    for (int i = 0; i < static_cast<int>(brackets.size()); ++i) {
        if (brackets[i] == '(') {
            open.push_back(i);
        } else if (brackets[i] == ')') {
            partner[i] = open.back();
            partner[open.back()] = i;
            open.pop_back();
        }
    }
    return partner;
}

// "E" for the exterior loop, else H, I or M, each with its segment lengths.
std::string described(const std::vector<Loop>& loops)
{
    std::string text;
    for (const Loop& loop : loops) {
        const size_t segments = loop.segments.size();
        text += text.empty() ? "" : " ";
        // The exterior flag goes before the count: "..((((....))))..." has two outer segments, 2
        // and 3, and would otherwise read as I.
        text += loop.exterior ? 'E' : segments == 1 ? 'H' : segments == 2 ? 'I' : 'M';
        for (size_t s = 0; s < segments; ++s)
            text += (s ? "," : "") + std::to_string(loop.segments[s].length());
    }
    return text;
}

TEST(SecondaryStructureLoopsTest, LoopsOfNestedStructures)
{
    struct Case {
        const char* name;
        const char* brackets;
        const char* loops;
    };
    const Case cases[] = {
        {"no pair", "....", "E4"},
        {"hairpin with tails", "..((((....))))...", "E2,3 H4"},
        {"stacked pairs are a helix, not a loop", "((((...))))", "E0,0 H3"},
        {"bulge", "((((((....)))).))", "E0,0 I0,1 H4"},
        {"internal loop", "((..((....))...))", "E0,0 I2,3 H4"},
        {"three-way junction, depth first", "((.((..))...((..))))", "E0,0 M1,3,0 H2 H2"},
        {"two top-level helices", "(((..)))..((..))", "E0,2,0 H2 H2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(decomposeIntoLoops(partnersOf(c.brackets))), c.loops) << c.name;
}

// The ends of a loop in path order, branches first and the closing pair
// last; each helix leads to the loop its innermost pair closes.
TEST(SecondaryStructureLoopsTest, EndsAndHelicesOfAJunction)
{
    const std::vector<Loop> loops = decomposeIntoLoops(partnersOf("((.((..))...((..))))"));
    ASSERT_EQ(loops.size(), 4u);
    const Loop& junction = loops[1];
    ASSERT_EQ(junction.ends.size(), 3u);
    EXPECT_EQ(junction.ends[0].in, 3);
    EXPECT_EQ(junction.ends[0].out, 8);
    EXPECT_EQ(junction.ends[1].in, 12);
    EXPECT_EQ(junction.ends[1].out, 17);
    // The closing pair 1-18 seen from inside the loop: in is its 3' side and out its 5' side, the
    // reverse of branch 3-8.
    EXPECT_EQ(junction.ends[2].in, 18);
    EXPECT_EQ(junction.ends[2].out, 1);
    EXPECT_EQ(junction.helices[0].pairs, (std::vector<std::pair<int, int>>{{3, 8}, {4, 7}}));
    EXPECT_EQ(junction.helices[0].innerLoop, 2);
    EXPECT_EQ(junction.helices[1].innerLoop, 3);
    EXPECT_EQ(loops[0].helices[0].pairs, (std::vector<std::pair<int, int>>{{0, 19}, {1, 18}}));
    // A run spans from one end's out to the next one's in, both paired, so the empty segment
    // between 17 and 18 still gives a run.
    EXPECT_EQ(runsOf(junction), (std::vector<std::pair<int, int>>{{1, 3}, {8, 12}, {17, 18}}));
}

TEST(SecondaryStructureLoopsTest, CrossingPairsEndTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Pairs 0-4 and 2-6 interleave (0 < 2 < 4 < 6), which one kind of bracket cannot write, so the
    // array is filled by hand.
    std::vector<int> partner(8, -1);
    partner[0] = 4, partner[4] = 0, partner[2] = 6, partner[6] = 2;
    EXPECT_EXIT(decomposeIntoLoops(partner), ::testing::ExitedWithCode(1), "crosses another pair");
}

}  // namespace
