#include "RestraintStructureTest.h"

#include "core/structure/RunReadyStructure.h"

#include "restraints/HelixShapeRestraint.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class HelixShapeRestraintsTest : public RestraintStructureTest {
protected:
    // The number of shape relations and the sum of their scores.
    std::pair<int, double> shapeScores() const
    {
        int count = 0;
        double sum = 0.0;
        for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i) {
            for (const auto& r : s.nucleotide(i).restraints) {
                if (dynamic_cast<const HelixShapeRestraint*>(r.get()) && r->nuclIndex_1 < r->nuclIndex_2) {
                    ++count;
                    sum += r->calcEnergyAfter();
                }
            }
        }
        return {count, sum};
    }
};

TEST_F(HelixShapeRestraintsTest, HelicesOfWantedPairsAndMismatchesAreHeldAndNothingElse)
{
    const struct {
        const char* sequence;
        const char* brackets;
        std::vector<std::pair<int, int>> held;
        std::vector<int> free;  // nucleotides of no shape relation
    } cases[] = {
        // A stem: both diagonals of a step, three steps across, both strands.
        {"GGGGAAAACCCC", "((((....))))\n", {{0, 10}, {1, 11}, {0, 8}, {3, 11}, {0, 2}, {9, 11}}, {4, 5, 6, 7}},
        // A mismatch inside a helix is held in place as a pair would be.
        {"GGAGGAAAACCACC", "((.((....)).))\n", {{0, 12}, {1, 10}, {3, 12}, {1, 3}, {1, 11}, {2, 12}, {2, 10}}, {5, 6}},
        // So are tandem mismatches, but not three in a row.
        {"GGAAGGAAAACCAACC", "((..((....))..))\n", {{1, 12}, {2, 12}, {3, 11}}, {6, 7}},
        {"GGAAAGGAAAACCAAACC", "((...((....))...))\n", {{0, 16}, {5, 11}}, {2, 3, 4, 13, 14, 15}},
        // A bulge ends the helix (last: checked again below).
        {"GGAGGAAAACCCC", "((.((....))))\n", {{0, 11}, {3, 9}}, {2, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brackets);
        build(c.sequence);
        s.helixShapeWeight = 1.0;
        readRestraints("", c.brackets);
        const std::set<std::pair<int, int>> relations = relationsOf<HelixShapeRestraint>();
        for (const auto& pair : c.held)
            EXPECT_TRUE(relations.count(pair)) << pair.first << "-" << pair.second;
        for (const auto& [a, b] : relations)
            for (int x : c.free)
                EXPECT_TRUE(a != x && b != x) << a << "-" << b;
    }
    // The bulge case: no relation joins the stems on either side of it.
    for (const auto& [a, b] : relationsOf<HelixShapeRestraint>())
        EXPECT_EQ(a < 2 || a > 10, b < 2 || b > 10) << a << "-" << b;
}

// 2KOC, a hairpin kept out of the training structures: its native stem lies
// within the ranges but for a fraction of an angstrom on average (each
// relation weighs 0.2 kT per angstrom outside its range here).
TEST_F(HelixShapeRestraintsTest, TheNativeStemOfAHairpinOutsideTheTablesLiesNearItsRanges)
{
    setUpFromPDBLikeARun(s, std::string(MARLUNE_REFERENCE_DIR) + "/2KOC.pdb", MARLUNE_SHIPPED_DATA_DIR, 1, 1.0);
    s.helixShapeWeight = 1.0;
    readRestraints("", "(((((....)))))\n");
    const auto [relations, score] = shapeScores();
    EXPECT_EQ(relations, 4 * 5 + 3 * 7 + 2 * 7);
    EXPECT_LT(score / 0.2 / relations, 0.5);
}

}  // namespace
