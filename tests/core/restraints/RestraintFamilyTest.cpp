#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "restraints/AtomRestraint.h"
#include "restraints/Point3DRestraint.h"
#include "restraints/SecStrcRestraint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An atom of residue resSeq of chain A at x on the x axis (current), and at
// xOld (confirmed).
Atom atomAt(const char* name, int resSeq, double x, double xOld)
{
    Atom atom;
    atom.setName(name);
    atom.chainId = 'A';
    atom.resSeq = resSeq;
    atom.coord = {x, 0.0, 0.0};
    atom.coordOld = {xOld, 0.0, 0.0};
    return atom;
}

template <typename Report>
std::string reportOf(Report report)
{
    testing::internal::CaptureStderr();
    report();
    return testing::internal::GetCapturedStderr();
}

// The two ends are 9 A apart now and 6.5 A apart in the confirmed state.
TEST(RestraintFamilyTest, AtomRestraintScoresCurrentAfterAndConfirmedBefore)
{
    Atom p = atomAt(" P  ", 5, 0.0, 0.0);
    Atom c4 = atomAt(" C4'", 9, 9.0, 6.5);
    const struct {
        int mode;
        double weight, after, before;
    } cases[] = {{1, 2.0, 2.0, 0.0}, {2, 2.0, 0.0, -2.0}, {0, 2.0, 0.0, 0.0}, {2, -1.5, 0.0, 1.5}};
    for (const auto& c : cases) {
        AtomRestraint restraint(5.0, 8.0, 4, 8, &p, &c4, c.weight, c.mode);
        EXPECT_DOUBLE_EQ(restraint.calcEnergyAfter(), c.after) << "mode " << c.mode;
        EXPECT_DOUBLE_EQ(restraint.calcEnergyBefore(), c.before) << "mode " << c.mode;
    }
    // Agreeing copies, as after every confirm or revert, score alike.
    c4.coordOld = c4.coord;
    AtomRestraint settled(5.0, 8.0, 4, 8, &p, &c4, 2.0, 1);
    EXPECT_EQ(settled.calcEnergyBefore(), settled.calcEnergyAfter());
}

TEST(RestraintFamilyTest, AtomRestraintReportsItsAtomsRangeAndScore)
{
    Atom p = atomAt(" P  ", 5, 0.0, 0.0);
    Atom c4 = atomAt(" C4'", 12, 9.25, 6.5);
    const struct {
        int mode;
        const char* modeName;
        const char* score;
    } cases[] = {{1, "SLOPE", "2.500"}, {2, "WELL", "0.000"}, {7, "UNDEFINED", "0.000"}};
    for (const auto& c : cases) {
        AtomRestraint restraint(5.0, 8.0, 4, 11, &p, &c4, 2.0, c.mode);
        EXPECT_EQ(reportOf([&] { restraint.showRestrDist(); }),
                  std::string("---------DistanceRestraint, restrsMode: ") + c.modeName + " --------\n" +
                      "first  atom: chain: A, nucl: 5 atom:  P  \n"
                      "second atom: chain: A, nucl: 12 atom:  C4'\n"
                      "desired distance should be from 5.000 to 8.000, weight: 2.000\n"
                      "current distance is: 9.250, current score: " +
                      c.score + "\n----------------------------\n");
    }
}

TEST(RestraintFamilyTest, Point3DRestraintScoresAndReportsItsNamedPoints)
{
    const Point3D first(1.0, 0.0, 0.0), firstOld(1.0, 0.0, 0.0);
    const Point3D second(1.0, 3.0, 4.0), secondOld(1.0, 0.0, 9.0);
    Point3DRestraint restraint(6.0, 8.0, 2, 7, &first, &firstOld, "dye of nucleotide 3", &second, &secondOld,
                               "dye of nucleotide 8", 0.5, 1);
    EXPECT_DOUBLE_EQ(restraint.calcEnergyAfter(), 0.5);   // 5 A, 1 A short of the range
    EXPECT_DOUBLE_EQ(restraint.calcEnergyBefore(), 0.5);  // 9 A, 1 A beyond it
    EXPECT_EQ(reportOf([&] { restraint.showRestrDist(); }),
              "---------DistanceRestraint, restrsMode: SLOPE --------\n"
              "first  atom: dye of nucleotide 3\n"
              "second atom: dye of nucleotide 8\n"
              "desired distance should be from 6.000 to 8.000, weight: 0.500\n"
              "current distance is: 5.000, current score: 0.500\n"
              "----------------------------\n");
}

// Two bases whose atoms lie on the x axis: the second's C4', N, C2 and C4/C6
// sit at the given distances from the first's, all of whose atoms are at 0.
struct BasePair {
    Nucleotide_Base3Atoms first, second;

    BasePair()
    {
        for (Nucleotide_Base3Atoms* n : {&first, &second}) {
            n->atomN.chainId = 'B';
            n->atomN.resSeq = n == &first ? 3 : 14;
        }
    }

    void placeSecond(double dC4, double dN, double dC2, double dC46, double dC4Old)
    {
        second.atomC4.coord = {dC4, 0.0, 0.0};
        second.atomN.coord = second.atomN.coordOld = {dN, 0.0, 0.0};
        second.atomC2.coord = second.atomC2.coordOld = {dC2, 0.0, 0.0};
        second.atomC46.coord = second.atomC46.coordOld = {dC46, 0.0, 0.0};
        second.atomC4.coordOld = {dC4Old, 0.0, 0.0};
    }
};

TEST(RestraintFamilyTest, SecStrcRestraintWeighsTheWatsonCrickAberrance)
{
    BasePair pair;
    // C4'-C4' 16 A now (0.5 beyond its window), 15 A confirmed (inside); C2-C2 3 A adds 0.8. Without
    // pairing ellipsoids there is no contact shortfall.
    pair.placeSecond(16.0, 9.0, 3.0, 4.5, 15.0);
    SecStrcRestraint restraint(2, &pair.first, 13, &pair.second, 0.2);
    EXPECT_NEAR(restraint.calcEnergyAfter(), 0.2 * 1.3, 1e-12);
    EXPECT_NEAR(restraint.calcEnergyBefore(), 0.2 * 0.8, 1e-12);
    EXPECT_EQ(reportOf([&] { restraint.showRestrDist(); }),
              "---------SecondStrcRestraint----------\n"
              "first  atom: chain: B, nucl:   3\n"
              "second atom: chain: B, nucl:  14\n"
              "current score: 0.260\n"
              "--------------------------------------\n");
}

}  // namespace
