/*
 * Checks how distance and pair relations enter the energy of a structure: over a stretch of
 * nucleotides, through trial moves, in the saved best structure, in written frames and reports,
 * and at start-up. A relation is stored on both of its nucleotides, and the tests hold the
 * structure to counting it once. Current coordinates give the energy after a move and the
 * confirmed ones the energy before it. A scored move stays a trial until it is confirmed or
 * reverted, and then both energies must agree again.
 */
#include "RestraintStructureTest.h"

#include "core/structure/RunReadyStructure.h"

#include "geometry/Arccos.h"
#include "restraints/SecStrcRestraint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class RNAStructureWithRestraintsTest : public RestraintStructureTest {
protected:
    // One slope relation between the P atoms of nucleotides 5 and 9, more
    // than its 2 A apart wherever the atoms go in these tests.
    void buildWithRelation5To9()
    {
        // Positions 6 and 10 in the restraint line are indices 5 and 9.
        build(HAIRPIN);
        readRestraints("SLOPE\tA/6/P\tA/10/P\t1.0\t2.0\t1.0\n");
        // A borrowed pointer: nucleotide 5 owns the object, so it is valid as long as that
        // nucleotide keeps its restraints.
        relation = s.nucleotide(5).restraints.at(0).get();
        // The tests compare multiples of this score, and with a score of zero a relation counted
        // twice or not at all would go unnoticed.
        ASSERT_GT(relation->calcEnergyAfter(), 0.0);
    }

    // Makes moves of the run's kinds until one is not refused, and scores it.
    Range scoredMove()
    {
        // A refused move is neither scored nor returned, so the caller gets a range that still has
        // to be confirmed or reverted.
        for (;;) {
            const Range range = s.moveChain();
            if (!range.refused()) {
                updateEnergy(s, range);
                return range;
            }
        }
    }

    Restraint* relation = nullptr;
};

// A relation counts if at least one of its ends lies in the stretch, and once even if both do. So
// 5..9 gives one score although both stored objects are met, and 6..8, which lies between the
// ends, gives none. The range 9..5 is empty and gives zero.
TEST_F(RNAStructureWithRestraintsTest, EachRelationCountsOnceOverAnyStretch)
{
    buildWithRelation5To9();
    const double score = relation->calcEnergyAfter();
    EXPECT_DOUBLE_EQ(s.restraintsEnergy, score);
    const struct {
        int first, last, times;
    } cases[] = {{5, 5, 1}, {9, 9, 1}, {5, 9, 1}, {4, 10, 1}, {0, 22, 1}, {6, 8, 0}, {0, 4, 0}, {10, 22, 0}, {9, 5, 0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(s.calcRestraintsEnergyAfter(stretch(c.first, c.last)), c.times * score)
            << c.first << ".." << c.last;
        // Nothing has moved since the structure was built, so the confirmed coordinates give the
        // same score as the current ones.
        EXPECT_DOUBLE_EQ(s.calcRestraintsEnergyBefore(stretch(c.first, c.last)), c.times * score)
            << c.first << ".." << c.last;
    }
}

TEST_F(RNAStructureWithRestraintsTest, MovingOneEndChangesTheEnergyByThatRelationAlone)
{
    buildWithRelation5To9();
    Atom& p = s.nucleotide(5).atomP;
    // Only coord changes and coordOld keeps the confirmed place, so the relation now scores
    // differently before and after.
    p.coord = p.coord + Point3D(0.7, -0.4, 1.9);
    const double change = relation->calcEnergyAfter() - relation->calcEnergyBefore();
    ASSERT_NE(change, 0.0);
    // All three stretches hold nucleotide 5, the one that moved. Whether they also hold nucleotide
    // 9 must make no difference to the change.
    for (const Range range : {stretch(5, 5), stretch(5, 9), stretch(2, 15)}) {
        s.calcRestraintsEnergy(range);
        EXPECT_NEAR(s.restraintsEnergy - s.restraintsEnergyBefore, change, 1e-12)
            << range.first << ".." << range.last;
    }
}

// Both stored objects of such a relation land on the same nucleotide, hence two entries at index
// 3. The object has a score of its own, but neither the energy nor the distance report takes it
// in.
TEST_F(RNAStructureWithRestraintsTest, RelationWithinOneNucleotideIsNeverCounted)
{
    build(HAIRPIN);
    readRestraints("SLOPE\tA/4/P\tA/4/C4'\t10.0\t11.0\t1.0\n");
    ASSERT_EQ(s.nucleotide(3).restraints.size(), 2u);
    EXPECT_GT(s.nucleotide(3).restraints[0]->calcEnergyAfter(), 0.0);
    EXPECT_EQ(s.restraintsEnergy, 0.0);
    EXPECT_EQ(s.calcRestraintsEnergyAfter(stretch(3, 3)), 0.0);
    testing::internal::CaptureStderr();
    s.checkRestraintsDist();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(RNAStructureWithRestraintsTest, RestraintEnergyFollowsTrialConfirmAndRevert)
{
    build(HAIRPIN);
    readRestraints("SLOPE\tA/6/P\tA/10/P\t1.0\t2.0\t1.0\n", HAIRPIN_BRACKETS);
    // Even attempts are reverted and odd ones confirmed, twenty of each, so each move starts from
    // a state left by the other outcome.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const double confirmed = s.restraintsEnergy;
        const Range range = scoredMove();
        // The total has to be the sum of its four parts while the move is still a trial, before
        // anything is confirmed.
        EXPECT_DOUBLE_EQ(s.energy,
                         s.localGeomEnergy + s.basePairingEnergy + s.exVolumeEnergy + s.restraintsEnergy);
        const double trial = s.restraintsEnergy;
        if (attempt % 2 == 0) {
            s.revertMove(range);
            // Reverting restores the stored number itself, so the comparison is exact and leaves
            // no room for rounding.
            EXPECT_EQ(s.restraintsEnergy, confirmed);
        } else {
            s.confirmMove(range);
            EXPECT_EQ(s.restraintsEnergyBefore, trial);
        }
        // After either outcome the two energies agree, which the next attempt relies on as its
        // starting state.
        EXPECT_EQ(s.restraintsEnergy, s.restraintsEnergyBefore);
    }
}

TEST_F(RNAStructureWithRestraintsTest, BestStructureKeepsItsRestraintEnergyForTheFrame)
{
    build(HAIRPIN);
    readRestraints("SLOPE\tA/6/P\tA/10/P\t1.0\t2.0\t1.0\n", HAIRPIN_BRACKETS);
    EXPECT_EQ(s.bestRestraintsEnergy, s.restraintsEnergy);

    // A confirmed move below the best energy saves the best structure.
    const Range range = scoredMove();
    // Raising the best energy above the trial's guarantees that confirming this move counts as an
    // improvement, whatever the random move did.
    s.bestEnergy = s.energy + 1.0;
    s.confirmMove(range);
    EXPECT_EQ(s.bestEnergy, s.energy);
    EXPECT_EQ(s.bestRestraintsEnergy, s.restraintsEnergy);

    s.initializeOutput("frames");
    // Both values are copied before any frame is written, because the expected header lines are
    // put together after two writes.
    const double best = s.bestEnergy, bestRestraints = s.bestRestraintsEnergy;
    s.writeRNAStructure();
    // The next frame, without a confirmed move since: the current structure is the best.
    s.restraintsEnergy = s.restraintsEnergyBefore = bestRestraints + 0.25;
    s.writeRNAStructure();

    char expected[200];
    std::snprintf(expected, sizeof(expected), "1 1 %lf %lf %lf\n", best, best - bestRestraints, s.temperature);
    const std::string trajectory = readFile("frames.trafl");
    // The header holds the frame number, a 1, the energy, the energy without restraints and the
    // temperature. Without a line break find gives npos, npos + 1 wraps to 0 and the empty text
    // fails the comparison.
    EXPECT_EQ(trajectory.substr(0, trajectory.find('\n') + 1), expected);
    // The leading line break ties the match to the start of a line, so that coordinates containing
    // the same digits cannot match.
    std::snprintf(expected, sizeof(expected), "\n2 1 %lf %lf %lf\n", s.energy, s.energy - (bestRestraints + 0.25),
                  s.temperature);
    EXPECT_NE(trajectory.find(expected), std::string::npos) << trajectory.substr(0, 200);
}

TEST_F(RNAStructureWithRestraintsTest, ReportsShowTheRestraintEnergyAndEveryRelation)
{
    build(HAIRPIN);
    // The two bracket lines describe one chain of 22 together: the first pairs 1-22 and 2-21, the
    // second 3-14, 4-13 and 5-12, five pairs in all.
    readRestraints("WELL\tA/1/P\tA/22/P\t0.0\t100.0\t0.5\n", "((" + std::string(18, '.') + "))\n" +
                                                             ".." "(((" "......" ")))" "........" "\n");
    testing::internal::CaptureStderr();
    s.showEnergyDetails();
    const std::string details = testing::internal::GetCapturedStderr();
    char line[100];
    std::snprintf(line, sizeof(line), "\tdist. restrs. and SS energy: %8.3lf\n", s.restraintsEnergy);
    // Without this check a shorter report would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(details.size(), std::string(line).size());
    EXPECT_EQ(details.substr(details.size() - std::string(line).size()), line);

    testing::internal::CaptureStderr();
    s.terminateTasks();
    const std::string closing = testing::internal::GetCapturedStderr();
    // The same energy is expected on both lines: recomputing from scratch must agree with the
    // running value to six decimals.
    std::snprintf(line, sizeof(line), "\ncurrent chain energy: %lf\nrecalc. chain energy: %lf\n", s.energy,
                  s.energy);
    EXPECT_EQ(closing.substr(0, std::string(line).size()), line);
    // One well relation and five pairs, each reported once, in table order.
    const auto count = [&closing](const std::string& text) {
        int n = 0;
        for (size_t at = closing.find(text); at != std::string::npos; at = closing.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("---------DistanceRestraint, restrsMode: WELL --------\n"), 1);
    EXPECT_EQ(count("---------SecondStrcRestraint----------\n"), 5);
    EXPECT_LT(closing.find("nucl:   1\nsecond atom: chain: A, nucl:  22"),
              closing.find("nucl:   3\nsecond atom: chain: A, nucl:  14"));
}

// Covers the whole start-up from files, where the other tests call the readers themselves.
TEST_F(RNAStructureWithRestraintsTest, InitializationReadsTheFilesIntoTheFirstEnergy)
{
    InputParam param;
    param.inputFileName = "hairpin.seq";
    write(param.inputFileName, std::string(HAIRPIN) + "\n");
    param.restraintsFileName = "hairpin.restraints";
    write(param.restraintsFileName, "SLOPE\tA/6/P\tA/10/P\t1.0\t2.0\t1.0\n");
    param.secondStrcFileName = "hairpin.ss";
    write(param.secondStrcFileName, HAIRPIN_BRACKETS);
    param.secondStrcRestraintsWeight = 5.0;
    param.randomSeed = 3;
    initRemoteFunctions();

    testing::internal::CaptureStderr();
    s.initializeChain(param);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(s.secondStrcWeight, 5.0);
    // One distance relation and eight bracket pairs, each stored on both of its nucleotides, make
    // 18 objects.
    EXPECT_EQ(restraintObjects(), 2 + 2 * 8);
    for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i) {
        for (const auto& restraint : s.nucleotide(i).restraints) {
            if (dynamic_cast<SecStrcRestraint*>(restraint.get())) {
                // The pair weight is 0.2 times the weight from the parameters, here 0.2 * 5.0 =
                // 1.0.
                EXPECT_DOUBLE_EQ(restraint->weight, 1.0);
            }
        }
    }
    EXPECT_NE(s.restraintsEnergy, 0.0);
    EXPECT_EQ(s.energy, s.localGeomEnergy + s.basePairingEnergy + s.exVolumeEnergy + s.restraintsEnergy);
    // The start counts as the first confirmed state and as the best so far, so all three restraint
    // energies are equal before any move.
    EXPECT_EQ(s.restraintsEnergyBefore, s.restraintsEnergy);
    EXPECT_EQ(s.bestRestraintsEnergy, s.restraintsEnergy);
    EXPECT_EQ(s.nConfirmedMoves, 1);
    // Distance file, then bracket file, then the report of every restraint.
    const size_t distances = log.find("reading distance restraints...\n");
    const size_t brackets = log.find("begin: void RNAStructureWithRestraints::initSecondStrcRestraints");
    const size_t report = log.find("---------DistanceRestraint, restrsMode: SLOPE --------\n");
    EXPECT_LT(distances, brackets);
    EXPECT_LT(brackets, report);
    // npos is the largest value of its type, so a missing report would pass the comparison before
    // this one; this check rules that out.
    EXPECT_NE(report, std::string::npos);
}

}  // namespace
