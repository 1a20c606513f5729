/*
 * Runs restrained structures through random moves and checks after each step that the energy kept
 * by increments agrees with one computed from scratch. The fixture builds a structure from a
 * RestraintCase and reads its restraints. One test drives moveChain, updateEnergy, makeDecision
 * and confirmMove or revertMove by hand and so sees trial states as well, while the other calls
 * simulationStep and sees settled states. Both record the range of the restraint energy, so a run
 * in which the restraints never mattered fails.
 */
#include "RestraintStructureTest.h"

#include "core/structure/RunReadyStructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

// With restraints too, the incrementally kept energy follows the structure
// through any sequence of moves, confirms and reverts: the restraint energy
// and the total equal a full recomputation at every point.

namespace {

// The plain structure's check, extended by the restraint energy, which the
// recomputation overwrites and which is put back here.
::testing::AssertionResult restraintsMatchRecomputation(RNAStructureWithRestraints& s)
{
    const double incremental = s.restraintsEnergy;
    const ::testing::AssertionResult others = matchesRecomputation(s);
    const double recomputed = s.restraintsEnergy;
    // Put back before either failure is returned, so the structure leaves with its own running
    // value and a later step cannot inherit a recomputed one.
    s.restraintsEnergy = incremental;
    if (!others)
        return others;
    if (!agreesWithRecomputation(incremental, recomputed))
        return ::testing::AssertionFailure() << "restraintsEnergy incremental " << incremental << " recomputed "
                                             << recomputed;
    return ::testing::AssertionSuccess();
}

struct RestraintCase {
    const char* name;
    const char* chains;
    const char* distances;
    const char* brackets;
    uint64_t seed;
    double temperature;
    int steps;
    double helixWeight = 0.0;  // of the helix shapes and the coaxial stacks of the brackets
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RestraintCase& c) { return out << c.name; }

class RestraintIncrementalEnergyTest : public RestraintStructureTest,
                                       public ::testing::WithParamInterface<RestraintCase> {
protected:
    void SetUp() override
    {
        RestraintStructureTest::SetUp();
        const RestraintCase& c = GetParam();
        build(c.chains, c.seed, c.temperature);
        // Set before readRestraints, because its settle() recomputes the energy that the moves
        // then start from.
        s.helixShapeWeight = s.coaxialStackingWeight = c.helixWeight;
        readRestraints(c.distances, c.brackets);
    }

    // Keeps the lowest and highest restraint energy seen.
    void observe()
    {
        lowest = std::min(lowest, s.restraintsEnergy);
        highest = std::max(highest, s.restraintsEnergy);
    }

    // The start values lie outside the expected energies, so the first observe() replaces both. If
    // nothing is observed, highest - lowest stays hugely negative and the final check fails.
    double lowest = 1e300;
    double highest = -1e300;
};

TEST_P(RestraintIncrementalEnergyTest, EveryMoveKeepsTheRestraintEnergyExact)
{
    int confirmed = 0, reverted = 0;
    for (int step = 0; step < GetParam().steps; ++step) {
        for (int attempt = 0; attempt < s.numberOfNucleotides; ++attempt) {
            const Range range = s.moveChain();
            // A refused move is neither confirmed nor reverted, so it counts for nothing here.
            if (range.refused())
                continue;
            std::ostringstream where;
            where << "step " << step << " attempt " << attempt << " range " << range.first << ".." << range.last;
            updateEnergy(s, range);
            observe();
            // Checked before the decision, so the energy of moves that are later reverted is
            // tested too.
            ASSERT_TRUE(restraintsMatchRecomputation(s)) << "trial state, " << where.str();
            if (s.makeDecision()) {
                s.confirmMove(range);
                ++confirmed;
            } else {
                s.revertMove(range);
                ++reverted;
            }
            ASSERT_TRUE(restraintsMatchRecomputation(s)) << "settled state, " << where.str();
        }
    }
    // Both branches must have run, or the settled check would have covered one way of ending a
    // move.
    EXPECT_GT(confirmed, 0);
    EXPECT_GT(reverted, 0);
    // The restraints took part: their energy moved during the run.
    EXPECT_GT(highest - lowest, 0.1);
}

TEST_P(RestraintIncrementalEnergyTest, SimulationStepsKeepTheRestraintEnergyExact)
{
    for (int step = 0; step < GetParam().steps; ++step) {
        s.simulationStep();
        observe();
        ASSERT_TRUE(restraintsMatchRecomputation(s)) << "after step " << step;
        // Compared without tolerance: after a whole step the current and the kept energy must be
        // the same number.
        ASSERT_EQ(s.restraintsEnergy, s.restraintsEnergyBefore);
    }
    EXPECT_GT(highest - lowest, 0.1);
}

// The pseudoknot case has two bracket lines: counted from 0, pair 6-18 of the second crosses pair
// 5-16 of the first, and pair 9-15 stands in both. The last case has no distance text, so its
// restraints come from the brackets alone, with two stems that meet without a gap. The names
// become parts of test names and must be unique.
const RestraintCase CASES[] = {
    {"HairpinSlopeWellAndPairs", HAIRPIN,
     "DISTANCE\tA/1/C4'\tA/22/C4'\t14.3\t15.5\t1.0\n"
     "SLOPE\tA/6/MB\tA/17/MB\t5.0\t7.0\t1.0\n"
     "WELL\tA/11/N1\tA/15/N9\t6.0\t9.5\t2.0\n"
     "WELL\tA/3/C2\tA/20/C4\t0.0\t8.0\t-0.5\n"
     "SLOPE\tA/8/P\tA/8/C2\t0.0\t0.5\t3.0\n",
     HAIRPIN_BRACKETS, 11, 1.0, 150},
    {"HairpinColdWithPseudoknot", HAIRPIN, "SLOPE\tA/2/P\tA/21/P\t4.0\t6.0\t2.0\n",
     "((((((...((...))))))))\n......((((.....))))...\n", 5, 0.2, 150},
    {"TwoChainsAcross", "GGGAGCUUCGAC GUCGAAGCUCCC",
     "SLOPE\tA/1/P\tB/12/P\t5.0\t9.0\t1.0\n"
     "WELL\tA/6/MB\tB/7/MB\t3.0\t12.0\t2.0\n"
     "DISTANCE\tA/3/C2\tA/10/C4\t4.0\t6.0\t0.7\n",
     "((((((...... ......))))))\n", 29, 1.0, 150},
    {"TwoStemsHelixShapesAndCoaxialStack", HAIRPIN, "", "((((...))))((((...))))\n", 13, 1.0, 150, 2.0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RestraintIncrementalEnergyTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<RestraintCase>& info) { return info.param.name; });

}  // namespace
