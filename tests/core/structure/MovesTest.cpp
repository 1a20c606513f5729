/*
 * Runs the backbone and base moves of RNAStructure on two short chains and checks the Range they
 * return, the atoms they shift, their use of the random stream and the way back through
 * revertMove. Several tests foretell a move by making its draws beforehand, rewinding randState
 * and then calling the move. An atom counts as moved while coord differs from coordOld, so the two
 * must agree before a move starts. Tests whose rows set fixed flags or shift atoms call
 * setUpLikeARun again for each row, while the others revert the move and go on with the same
 * structure.
 */
#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Chains A (nucleotides 0-7, dummy 8) and B (9-14, dummy 15).

namespace {

constexpr const char* CHAINS = "GGACUUCG GCAUGC";
constexpr int DUMMY_A = 8;

// Compares exactly, without tolerance: the smallest change of one coordinate counts as a move, and
// a restored atom must match to the last bit.
bool moved(const Atom& atom)
{
    return atom.coord.x != atom.coordOld.x || atom.coord.y != atom.coordOld.y || atom.coord.z != atom.coordOld.z;
}

// Puts the atom at the given distance from the reference atom, on the line
// through both, as its current and confirmed position.
void placeAtDistance(Atom& atom, const Atom& reference, double distance)
{
    // The direction is taken from where the two atoms stand now, so they must not coincide.
    atom.coord = reference.coord + unit(atom.coord - reference.coord) * distance;
    // Without this, moved() would report the placement itself, and bond targets measured from
    // coordOld would start from the former length.
    atom.coordOld = atom.coord;
}

// Both ends of both spans are inclusive. The pair span can be narrower than the nucleotide span:
// moving C4' of nucleotide 3 gives 2..3 but pairs 3..3.
struct ExpectedRange {
    int first, last, pairFirst, pairLast;
};

::testing::AssertionResult hasRange(const Range& r, const ExpectedRange& e)
{
    if (r.first == e.first && r.last == e.last && r.pairFirst == e.pairFirst && r.pairLast == e.pairLast &&
        r.kind == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "range " << r.first << ".." << r.last << " pairs " << r.pairFirst << ".."
                                         << r.pairLast << " kind " << r.kind;
}

::testing::AssertionResult isRefusal(const Range& r)
{
    // The pair span of a refusal is 0..0, the same as for a move of nucleotide 0, so it takes the
    // -1 in the other fields to tell them apart.
    if (r.first == -1 && r.last == -1 && r.kind == -1 && r.pairFirst == 0 && r.pairLast == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "range " << r.first << ".." << r.last << " pairs " << r.pairFirst << ".."
                                         << r.pairLast << " kind " << r.kind;
}

// Every nucleotide whose atoms moved lies inside the range.
::testing::AssertionResult movesStayInside(const RNAStructure& s, const Range& r)
{
    // The check goes one way: the range may also hold nucleotides that stayed where they were, as
    // nucleotide 2 does when an atom of nucleotide 3 moves.
    for (int i : nucleotidesMovedFromConfirmed(s))
        if (i < r.first || i > r.last)
            return ::testing::AssertionFailure() << "nucleotide " << i << " moved outside " << r.first << ".."
                                                 << r.last;
    return ::testing::AssertionSuccess();
}

// A state from which oneAtomMove(k) chooses C4' (or P).
uint64_t stateChoosing(RNAStructure& s, bool c4)
{
    // Repeats the order in which the move reads the stream: one step vector, then a uniform number
    // that picks C4' from 0.5 upwards and P below. The draws a vector takes can vary, so a fitting
    // state is searched for rather than counted out.
    return findState(s, [c4](RNAStructure& r) {
        r.getVector(0.9);
        return (r.drawUniform() >= 0.5) == c4;
    });
}

// The draws that follow two step vectors from the current state, and the
// state right after the two vectors; the structure's state is kept.
struct DrawsAfterVectors {
    std::vector<double> u;
    uint64_t stateAfterVectors;
};

DrawsAfterVectors drawsAfterTwoVectors(RNAStructure& s, int draws)
{
    const uint64_t saved = s.randState;
    s.getVector(0.9);
    s.getVector(0.9);
    // The state is stored here, before the loop draws on, so that a caller can count the draws a
    // move makes after its two vectors.
    DrawsAfterVectors result{{}, s.randState};
    for (int d = 0; d < draws; ++d)
        result.u.push_back(s.drawUniform());
    // Rewinding lets the move that follows meet the very draws listed in the result.
    s.randState = saved;
    return result;
}

class MovesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        setUpLikeARun(s, CHAINS, 7, 1.0);
    }

    RNAStructure s;
};

TEST_F(MovesTest, OneAtomMoveRangeFollowsTheChosenAtom)
{
    const struct {
        int k;
        bool c4;
        char movedAtom;  // 'C' C4'(k), 'P' P(k), '-' nothing
        ExpectedRange range;
    } cases[] = {
        {0, true, 'C', {0, 0, 0, 0}},         {0, false, 'P', {0, 0, 0, 0}},
        {3, true, 'C', {2, 3, 3, 3}},         {3, false, 'P', {2, 3, 2, 3}},
        {7, true, 'C', {6, 7, 7, 7}},         {7, false, 'P', {6, 7, 6, 7}},
        {DUMMY_A, true, '-', {7, 8, 7, 8}},   {DUMMY_A, false, 'P', {7, 8, 7, 8}},
        {9, true, 'C', {9, 9, 9, 9}},         {9, false, 'P', {9, 9, 9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "k " << c.k << (c.c4 ? " C4'" : " P"));
        s.randState = stateChoosing(s, c.c4);
        const std::vector<uint64_t> before = nucleotideSnapshot(s);
        const Range r = s.oneAtomMove(c.k);
        EXPECT_TRUE(hasRange(r, c.range));
        EXPECT_EQ(moved(s.nucleotide(c.k).atomC4), c.movedAtom == 'C');
        EXPECT_EQ(moved(s.nucleotide(c.k).atomP), c.movedAtom == 'P');
        EXPECT_TRUE(movesStayInside(s, r));
        // Besides being checked itself, the revert gives the next row unmoved atoms to start from.
        s.revertMove(r);
        EXPECT_EQ(nucleotideSnapshot(s), before);
    }
}

// For C4'-P the second atom belongs to nucleotide k+1, so the range stretches one further: k = 3
// gives 2..4 with pairs 3..4, and k = 7 gives 6..8 because P of the dummy moves. The dummy itself
// appears only in P-C4' rows, since C4'-P refuses it.
TEST_F(MovesTest, TwoAtomMoveRangesCoverBothMovedAtoms)
{
    const struct {
        bool pc4;  // P(k)-C4'(k), else C4'(k)-P(k+1)
        int k;
        ExpectedRange range;
    } cases[] = {
        {true, 0, {0, 0, 0, 0}},  {true, 3, {2, 3, 2, 3}},  {true, DUMMY_A, {7, 8, 7, 8}},
        {true, 9, {9, 9, 9, 9}},  {false, 0, {0, 1, 0, 1}}, {false, 3, {2, 4, 3, 4}},
        {false, 7, {6, 8, 7, 8}}, {false, 9, {9, 10, 9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "k " << c.k << (c.pc4 ? " P-C4'" : " C4'-P"));
        const std::vector<uint64_t> before = nucleotideSnapshot(s);
        const Range r = c.pc4 ? s.twoAtomsMove_P_C4(c.k) : s.twoAtomsMove_C4_P(c.k);
        EXPECT_TRUE(hasRange(r, c.range));
        const Atom& first = c.pc4 ? s.nucleotide(c.k).atomP : s.nucleotide(c.k).atomC4;
        const Atom& second = c.pc4 ? s.nucleotide(c.k).atomC4 : s.nucleotide(c.k + 1).atomP;
        EXPECT_TRUE(moved(first));
        EXPECT_EQ(moved(second), c.k != DUMMY_A);  // a dummy's C4' never moves
        EXPECT_TRUE(movesStayInside(s, r));
        s.revertMove(r);
        EXPECT_EQ(nucleotideSnapshot(s), before);
    }
}

TEST_F(MovesTest, RefusedMovesLeaveEveryPositionAsItWas)
{
    const struct {
        const char* name;
        // Does both the preparation and the move, and is called after the snapshot has been taken.
        std::function<Range(RNAStructure&)> attempt;
        // The state is compared only where this is false: such a move has to refuse before it
        // touches the random stream.
        bool consumesDraws;
    } cases[] = {
        {"one atom, chosen C4' fixed",
         [](RNAStructure& r) {
             // P of the same nucleotide stays free, so the refusal shows that the move does not
             // turn to the other atom when the chosen one is fixed.
             r.nucleotide(3).atomC4.fixed = 1;
             r.randState = stateChoosing(r, true);
             return r.oneAtomMove(3);
         },
         true},
        {"one atom, chosen P fixed",
         [](RNAStructure& r) {
             r.nucleotide(3).atomP.fixed = 1;
             r.randState = stateChoosing(r, false);
             return r.oneAtomMove(3);
         },
         true},
        {"P-C4' pair fixed",
         [](RNAStructure& r) {
             // Both atoms have to be fixed for a refusal; with one of them free the move goes
             // ahead, as FixedPartnerLeavesTheOtherAtomOnItsStepVector checks.
             r.nucleotide(3).atomP.fixed = r.nucleotide(3).atomC4.fixed = 1;
             return r.twoAtomsMove_P_C4(3);
         },
         true},
        {"C4'-P pair fixed",
         [](RNAStructure& r) {
             r.nucleotide(3).atomC4.fixed = r.nucleotide(4).atomP.fixed = 1;
             return r.twoAtomsMove_C4_P(3);
         },
         true},
        {"C4'-P from a dummy", [](RNAStructure& r) { return r.twoAtomsMove_C4_P(DUMMY_A); }, false},
        {"nitrogen of every base fixed",
         [](RNAStructure& r) {
             // The move picks its base at random, so all of them are fixed to make the refusal
             // certain.
             for (int i = 0; i < r.numberOfNucleotides_with_dummies; ++i)
                 r.nucleotide(i).atomN.fixed = 1;
             return r.sampleNitrogenLocation();
         },
         true},
        // The conformer move replaces the whole base: any frozen base atom keeps it.
        {"C2 of every base fixed",
         [](RNAStructure& r) {
             for (int i = 0; i < r.numberOfNucleotides_with_dummies; ++i)
                 r.nucleotide(i).atomC2.fixed = 1;
             return r.sampleNitrogenLocation();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the fixed flags left by the row before.
        setUpLikeARun(s, CHAINS, 7, 1.0);
        const std::vector<uint64_t> before = nucleotideSnapshot(s);
        const uint64_t stateBefore = s.randState;
        const Range r = c.attempt(s);
        EXPECT_TRUE(isRefusal(r));
        EXPECT_EQ(nucleotideSnapshot(s), before);
        if (!c.consumesDraws) {
            EXPECT_EQ(s.randState, stateBefore);
        }
    }
}

// At temperature 0 the step vectors vanish, so the positions after a
// two-atom move are set by the bond targets alone: each target is the
// confirmed length plus (u - 0.5), clamped to [3.3, 4.0] for P(i)-C4'(i) and
// [3.0, 4.0] for C4'(i)-P(i+1), drawn in a fixed order after the two step
// vectors.
TEST_F(MovesTest, TwoAtomMovesRestoreBondsToDrawnTargets)
{
    struct Bond {
        int nucleotideA;
        char atomA;  // 'P' or 'C'
        int nucleotideB;
        char atomB;
        int draw;  // which target draw sets it
        // Inside a chain three bonds must hold at once, and the one between the two moved atoms is
        // met to 0.002. The other bonds, and those in rows with one or two, are met to 1e-12.
        double tolerance;
    };
    const struct {
        const char* name;
        std::function<void(RNAStructure&)> prepare;
        std::function<Range(RNAStructure&)> move;
        std::vector<Bond> bonds;
    } cases[] = {
        {"first nucleotide", [](RNAStructure&) {}, [](RNAStructure& r) { return r.twoAtomsMove_P_C4(0); },
         {{0, 'P', 0, 'C', 0, 1e-12}, {0, 'C', 1, 'P', 1, 1e-12}}},
        {"first nucleotide, both targets clamped",
         [](RNAStructure& r) {
             // For u in [0, 1), 2.0 + u - 0.5 stays below 2.5 and is raised to 3.3, while 5.0 + u
             // - 0.5 is at least 4.5 and is cut to 4.0, so both limits apply whatever is drawn.
             placeAtDistance(r.nucleotide(0).atomP, r.nucleotide(0).atomC4, 2.0);  // target below 3.3
             placeAtDistance(r.nucleotide(1).atomP, r.nucleotide(0).atomC4, 5.0);  // target above 4.0
         },
         [](RNAStructure& r) { return r.twoAtomsMove_P_C4(0); },
         {{0, 'P', 0, 'C', 0, 1e-12}, {0, 'C', 1, 'P', 1, 1e-12}}},
        {"terminal phosphate", [](RNAStructure&) {}, [](RNAStructure& r) { return r.twoAtomsMove_P_C4(DUMMY_A); },
         {{7, 'C', 8, 'P', 0, 1e-12}}},
        {"P-C4' inside a chain", [](RNAStructure&) {}, [](RNAStructure& r) { return r.twoAtomsMove_P_C4(3); },
         {{3, 'P', 3, 'C', 0, 0.002}, {2, 'C', 3, 'P', 1, 1e-12}, {3, 'C', 4, 'P', 2, 1e-12}}},
        {"C4'-P before the dummy", [](RNAStructure&) {}, [](RNAStructure& r) { return r.twoAtomsMove_C4_P(7); },
         {{7, 'C', 8, 'P', 0, 1e-12}, {7, 'P', 7, 'C', 1, 1e-12}}},
        {"C4'-P before the dummy, target clamped",
         [](RNAStructure& r) { placeAtDistance(r.nucleotide(8).atomP, r.nucleotide(7).atomC4, 4.8); },
         [](RNAStructure& r) { return r.twoAtomsMove_C4_P(7); },
         {{7, 'C', 8, 'P', 0, 1e-12}, {7, 'P', 7, 'C', 1, 1e-12}}},
        {"C4'-P inside a chain", [](RNAStructure&) {}, [](RNAStructure& r) { return r.twoAtomsMove_C4_P(3); },
         {{3, 'C', 4, 'P', 0, 0.002}, {3, 'P', 3, 'C', 1, 1e-12}, {4, 'P', 4, 'C', 2, 1e-12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpLikeARun(s, CHAINS, 7, 0.0);
        c.prepare(s);
        // Has to stand right before the move, so that both start from the same random state. Three
        // draws are enough for the longest row.
        const DrawsAfterVectors draws = drawsAfterTwoVectors(s, 3);
        c.move(s);
        // One draw per restored bond: an extra or missing one would shift the random stream for
        // all that follows.
        EXPECT_EQ(drawsBetween(draws.stateAfterVectors, s.randState), static_cast<int>(c.bonds.size()));
        for (const Bond& b : c.bonds) {
            const Nucleotide_Base3Atoms& na = s.nucleotide(b.nucleotideA);
            const Nucleotide_Base3Atoms& nb = s.nucleotide(b.nucleotideB);
            const Atom& a = b.atomA == 'P' ? na.atomP : na.atomC4;
            const Atom& other = b.atomB == 'P' ? nb.atomP : nb.atomC4;
            const bool withinNucleotide = b.nucleotideA == b.nucleotideB;
            // The length comes from coordOld because coord has already been changed by the move. A
            // confirmed length of 3.8 with u = 0.9 gives 4.2, which is clamped to 4.0.
            const double target = std::clamp(a.coordOld.distance(other.coordOld) + draws.u[b.draw] - 0.5,
                                             withinNucleotide ? 3.3 : 3.0, 4.0);
            EXPECT_NEAR(a.coord.distance(other.coord), target, b.tolerance)
                << b.nucleotideA << b.atomA << "-" << b.nucleotideB << b.atomB;
        }
    }
}

// Restoration needs the pair's outer neighbours within 11 A of each other:
// beyond, no target is drawn and (at temperature 0) nothing moves.
TEST_F(MovesTest, NoRestorationWhenOuterNeighboursAreFarApart)
{
    // The outer neighbours of the pair P(3)-C4'(3) are C4'(2) and P(4), and those of C4'(3)-P(4)
    // are P(3) and C4'(4). The distance 11.01 lies just past the limit.
    const struct {
        const char* name;
        std::function<void(RNAStructure&)> separate;
        std::function<Range(RNAStructure&)> move;
    } cases[] = {
        {"P-C4'",
         [](RNAStructure& r) { placeAtDistance(r.nucleotide(4).atomP, r.nucleotide(2).atomC4, 11.01); },
         [](RNAStructure& r) { return r.twoAtomsMove_P_C4(3); }},
        {"C4'-P",
         [](RNAStructure& r) { placeAtDistance(r.nucleotide(4).atomC4, r.nucleotide(3).atomP, 11.01); },
         [](RNAStructure& r) { return r.twoAtomsMove_C4_P(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpLikeARun(s, CHAINS, 7, 0.0);
        c.separate(s);
        const uint64_t afterVectors = drawsAfterTwoVectors(s, 0).stateAfterVectors;
        const Range r = c.move(s);
        EXPECT_FALSE(r.refused());
        // The state right after the two vectors shows that no target was drawn.
        EXPECT_EQ(s.randState, afterVectors);
        // Nucleotides 2 to 5 take in both pairs and their outer neighbours.
        for (int i = 2; i <= 5; ++i) {
            EXPECT_FALSE(moved(s.nucleotide(i).atomP)) << i;
            EXPECT_FALSE(moved(s.nucleotide(i).atomC4)) << i;
        }
    }
}

// With one atom of the pair fixed, the other moves by its step vector and
// no bond is restored.
TEST_F(MovesTest, FixedPartnerLeavesTheOtherAtomOnItsStepVector)
{
    const struct {
        const char* name;
        // The lambdas spell out -> Atom& because a deduced return type would yield a copy, and
        // setting fixed on it would not reach the structure.
        std::function<Atom&(RNAStructure&)> fixedAtom;
        std::function<Atom&(RNAStructure&)> freeAtom;
        // Both vectors are drawn even though one atom is fixed, so the free atom keeps its own
        // place in the order: C4' of a P-C4' pair takes the second vector although P does not use
        // the first.
        int freeVector;  // the free atom's step vector: first or second
        std::function<Range(RNAStructure&)> move;
    } cases[] = {
        {"P-C4' with P fixed", [](RNAStructure& r) -> Atom& { return r.nucleotide(3).atomP; },
         [](RNAStructure& r) -> Atom& { return r.nucleotide(3).atomC4; }, 1,
         [](RNAStructure& r) { return r.twoAtomsMove_P_C4(3); }},
        {"P-C4' with C4' fixed", [](RNAStructure& r) -> Atom& { return r.nucleotide(3).atomC4; },
         [](RNAStructure& r) -> Atom& { return r.nucleotide(3).atomP; }, 0,
         [](RNAStructure& r) { return r.twoAtomsMove_P_C4(3); }},
        {"C4'-P with P fixed", [](RNAStructure& r) -> Atom& { return r.nucleotide(4).atomP; },
         [](RNAStructure& r) -> Atom& { return r.nucleotide(3).atomC4; }, 0,
         [](RNAStructure& r) { return r.twoAtomsMove_C4_P(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A temperature other than 1 makes the scaling of the step visible; at 1.0 a missing
        // factor would go unnoticed.
        setUpLikeARun(s, CHAINS, 7, 1.3);
        c.fixedAtom(s).fixed = 1;
        const uint64_t start = s.randState;
        const Point3D v0 = s.getVector(0.9) * 1.3;
        const Point3D v1 = s.getVector(0.9) * 1.3;
        const uint64_t afterVectors = s.randState;
        // Rewinds the stream so that the move draws the same two vectors again.
        s.randState = start;
        const Point3D from = c.freeAtom(s).coord;
        const Range r = c.move(s);
        EXPECT_FALSE(r.refused());
        EXPECT_EQ(s.randState, afterVectors);
        const Point3D expected = from + (c.freeVector == 0 ? v0 : v1);
        // Exact equality is meant: the atom must land on start plus scaled vector, with no later
        // correction, not even a tiny one.
        EXPECT_EQ(c.freeAtom(s).coord.x, expected.x);
        EXPECT_EQ(c.freeAtom(s).coord.y, expected.y);
        EXPECT_EQ(c.freeAtom(s).coord.z, expected.z);
        EXPECT_FALSE(moved(c.fixedAtom(s)));
    }
}

TEST_F(MovesTest, NitrogenMoveReplacesOneRealBase)
{
    std::vector<bool> chosen(s.numberOfNucleotides_with_dummies, false);
    // There are 8 + 6 = 14 real bases. If they are picked evenly, 200 attempts leave one out with
    // a chance of about 14 * (13/14)^200, or 5 in a million.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const Range r = s.sampleNitrogenLocation();
        // These checks are fatal because r.first indexes chosen further down, and a refusal would
        // make it -1.
        ASSERT_FALSE(r.refused());
        ASSERT_FALSE(s.isDummy(r.first));
        // Compared with its own first, the range must cover exactly one nucleotide in both spans
        // and have kind 0.
        ASSERT_TRUE(hasRange(r, {r.first, r.first, r.first, r.first}));
        EXPECT_TRUE(movesStayInside(s, r));
        EXPECT_FALSE(moved(s.nucleotide(r.first).atomP));
        EXPECT_FALSE(moved(s.nucleotide(r.first).atomC4));
        chosen[r.first] = true;
        // Without the revert, bases moved in earlier attempts would still count as moved and lie
        // outside the next range.
        s.revertMove(r);
    }
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), true), s.numberOfNucleotides);
}

TEST_F(MovesTest, StepVectorsFillTheBallThreeDrawsAtATime)
{
    for (double r : {0.9, 2.5}) {
        double longest = 0.0;
        for (int attempt = 0; attempt < 2000; ++attempt) {
            const uint64_t before = s.randState;
            const Point3D v = s.getVector(r);
            ASSERT_LE(v.length(), r);
            // A multiple of three is asked for, not exactly three, so a vector may take several
            // rounds of draws.
            ASSERT_EQ(drawsBetween(before, s.randState, 3000) % 3, 0);
            longest = std::max(longest, v.length());
        }
        // In an evenly filled ball 1 - 0.95^3, about 14 percent, of the vectors are longer than
        // 0.95 r, so 2000 attempts practically always hold one. Vectors kept to a smaller ball
        // would fail here.
        EXPECT_GT(longest, 0.95 * r);
    }
}

TEST_F(MovesTest, RotateInsideStopsTheProgram)
{
    // The parentheses are escaped because the expected text is read as a regular expression.
    EXPECT_EXIT(s.rotateInside(), ::testing::ExitedWithCode(1),
                "calling of inactivated function RNAStructure::rotateInside\\(\\)\n$");
}

}  // namespace
