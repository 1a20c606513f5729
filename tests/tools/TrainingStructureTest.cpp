#include "TrainingStructure.h"

#include <gtest/gtest.h>

namespace {

const std::string FIXTURES = std::string(MARLUNE_TEST_DATA_DIR) + "/../tools/fixtures";

// helix_break.pdb: chains A and B of 10 residues each; the P of A6 is moved
// 2.5 A away from the O3' of A5.
TEST(TrainingStructureTest, ChainsAreLaidOutWithDummiesAndBreaksAreNotLinks)
{
    TrainingStructure helix(FIXTURES + "/helix_break.pdb");
    ASSERT_EQ(helix.size(), 22);
    EXPECT_EQ(helix.numberOfResidues(), 20);
    EXPECT_EQ(helix.numberOfUsable(), 20);
    for (int i = 0; i < 22; ++i) {
        const bool dummy = i == 10 || i == 21;
        EXPECT_EQ(helix.isUsable(i), !dummy) << i;
        const bool linked = !dummy && i != 9 && i != 20 && i != 4;
        EXPECT_EQ(helix.isLinkedToNext(i), linked) << i;
    }
    EXPECT_EQ(helix.nucleotide(11).prev, nullptr);
    EXPECT_EQ(helix.nucleotide(9).next, &helix.nucleotide(10));
    EXPECT_EQ(helix.nucleotide(10).next, nullptr);
    EXPECT_EQ(helix.nucleotide(0).baseType, 1);  // C
    EXPECT_NEAR(helix.nucleotide(0).pairV2.length(), 1.0, 1e-12);
    EXPECT_EQ(helix.residue(0).atoms.size(), 12u + 8u);
}

}  // namespace
