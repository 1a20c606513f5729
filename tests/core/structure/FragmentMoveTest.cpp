#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Chains A (0-9, dummy 10), B (11-18, dummy 19) and C (20-27, dummy 28).

namespace {

constexpr const char* CHAINS = "GGACUUCGAC GCAUGCAU GGCCAAGG";

// What the draws of a fragment move choose, read from a copy of the
// structure's generator.
struct FragmentChoice {
    bool chosen = false;  // a stretch was found within 100 attempts
    int lo = 0, hi = 0;
    bool startAtC4 = false, endAtC4 = false;
    int selectionDraws = 0;
};

FragmentChoice predictChoice(const RNAStructure& s)
{
    uint64_t state = s.randState;
    const int n = s.numberOfNucleotides_with_dummies;
    FragmentChoice c;
    for (int attempt = 0; attempt < 100 && !c.chosen; ++attempt) {
        const int i1 = static_cast<int>(nextRand48(state) * n);
        const int i2 = static_cast<int>(nextRand48(state) * n);
        c.selectionDraws += 2;
        c.lo = std::min(i1, i2);
        c.hi = std::max(i1, i2);
        bool oneChain = !s.isDummy(c.lo);
        for (int j = c.lo + 1; j < c.hi; ++j)
            oneChain = oneChain && !s.isDummy(j);
        c.chosen = c.hi - c.lo >= 2 && c.hi - c.lo <= 40 && oneChain;
    }
    if (c.chosen) {
        c.startAtC4 = nextRand48(state) >= 0.5;
        c.endAtC4 = nextRand48(state) >= 0.5;
    }
    return c;
}

// Backbone atom number 2i is P(i), 2i + 1 is C4'(i).
const Atom& backboneAtom(const RNAStructure& s, int number)
{
    const Nucleotide_Base3Atoms& n = s.nucleotide(number / 2);
    return number % 2 == 0 ? n.atomP : n.atomC4;
}

class FragmentMoveTest : public ::testing::Test {
protected:
    void SetUp() override { setUpLikeARun(s, CHAINS, 13, 1.0); }

    // A state from which the move chooses the stretch lo..hi.
    uint64_t stateChoosing(int lo, int hi)
    {
        return findState(s, [lo, hi](RNAStructure& r) {
            const FragmentChoice c = predictChoice(r);
            return c.chosen && c.lo == lo && c.hi == hi;
        });
    }

    RNAStructure s;
};

// Many fragment moves from the same confirmed structure, each undone: every
// outcome follows from the drawn stretch and ends, and an accepted move keeps
// the body rigid, the anchor bonds and the end-to-end distance.
TEST_F(FragmentMoveTest, StretchMovesRigidlyAndClosesToTheChain)
{
    enum Outcome { NO_STRETCH, DUMMY_END, NO_SIDE, START_SIDE, END_SIDE, BOTH_SIDES, N_OUTCOMES };
    int outcomes[N_OUTCOMES] = {};
    const std::vector<uint64_t> confirmed = nucleotideSnapshot(s);
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        s.randState = seededRand48State(seed);
        const FragmentChoice c = predictChoice(s);
        const uint64_t before = s.randState;
        const Range r = s.fragmentMove();
        if (!c.chosen) {
            ++outcomes[NO_STRETCH];
            EXPECT_TRUE(r.refused());
            EXPECT_EQ(drawsBetween(before, s.randState), 200);
            continue;
        }
        if (c.endAtC4 && s.isDummy(c.hi)) {
            ++outcomes[DUMMY_END];
            EXPECT_TRUE(r.refused());
            EXPECT_EQ(drawsBetween(before, s.randState), c.selectionDraws + 2);
            EXPECT_EQ(nucleotideSnapshot(s), confirmed);
            continue;
        }
        const bool startSide = s.hasPrev(c.lo);
        const bool endSide = c.endAtC4 ? !s.isDummy(c.hi + 1) : !s.isDummy(c.hi);
        if (!startSide && !endSide) {
            ++outcomes[NO_SIDE];
            EXPECT_TRUE(r.refused());
            EXPECT_EQ(nucleotideSnapshot(s), confirmed);
            continue;
        }
        ++outcomes[startSide && endSide ? BOTH_SIDES : startSide ? START_SIDE : END_SIDE];
        ASSERT_FALSE(r.refused());
        EXPECT_EQ(r.first, startSide ? c.lo - 1 : c.lo);
        EXPECT_EQ(r.last, c.hi) << "no atom of hi + 1 moves, and no term of its own changes";
        EXPECT_EQ(r.pairFirst, startSide && !c.startAtC4 ? c.lo - 1 : c.lo) << "the nucleotides whose atoms moved";
        EXPECT_EQ(r.pairLast, c.hi);

        // Only the backbone atoms from A to B moved.
        const int a = 2 * c.lo + (c.startAtC4 ? 1 : 0);
        const int b = 2 * c.hi + (c.endAtC4 ? 1 : 0);
        for (int number = 0; number < 2 * s.numberOfNucleotides_with_dummies; ++number) {
            const Atom& atom = backboneAtom(s, number);
            if (number < a || number > b) {
                EXPECT_EQ(atom.coord.distance(atom.coordOld), 0.0) << "backbone atom " << number;
            }
        }
        // The body turned as one piece; the ends kept their distance.
        for (int i = a; i <= b; ++i) {
            for (int j = i + 1; j <= b; ++j) {
                const Atom& x = backboneAtom(s, i);
                const Atom& y = backboneAtom(s, j);
                const double tolerance = (i == a || j == b) ? 0.01 : 1e-9;
                EXPECT_NEAR(x.coord.distance(y.coord), x.coordOld.distance(y.coordOld), tolerance) << i << "-" << j;
            }
        }
        const Atom& endA = backboneAtom(s, a);
        const Atom& endB = backboneAtom(s, b);
        EXPECT_NEAR(endA.coord.distance(endB.coord), endA.coordOld.distance(endB.coordOld),
                    startSide && endSide ? 0.002 : 1e-9);
        // Each closing side kept its bond to its anchor.
        if (startSide) {
            const Atom& anchor = backboneAtom(s, a - 1);
            EXPECT_NEAR(endA.coord.distance(anchor.coord), endA.coordOld.distance(anchor.coordOld), 1e-9);
        }
        if (endSide) {
            const Atom& anchor = backboneAtom(s, b + 1);
            EXPECT_NEAR(endB.coord.distance(anchor.coord), endB.coordOld.distance(anchor.coordOld), 1e-9);
        }
        s.revertMove(r);
        ASSERT_EQ(nucleotideSnapshot(s), confirmed);
    }
    // Every way a chosen stretch can end was met (a failed selection is
    // too rare here; it has its own test).
    for (int outcome = DUMMY_END; outcome < N_OUTCOMES; ++outcome)
        EXPECT_GT(outcomes[outcome], 0) << "outcome " << outcome;
}

// Ten chains of three: few pairs of draws fall inside one chain, so the 100
// selection attempts can all fail.
TEST_F(FragmentMoveTest, RefusedAfterHundredFailedSelections)
{
    setUpLikeARun(s, "GCA GCA GCA GCA GCA GCA GCA GCA GCA GCA", 13, 1.0);
    s.randState = findState(s, [](RNAStructure& r) { return !predictChoice(r).chosen; });
    const std::vector<uint64_t> before = nucleotideSnapshot(s);
    const uint64_t state = s.randState;
    const Range r = s.fragmentMove();
    EXPECT_EQ(r.first, -1);
    EXPECT_EQ(r.last, -1);
    EXPECT_EQ(r.kind, -1);
    EXPECT_EQ(drawsBetween(state, s.randState), 200);
    EXPECT_EQ(nucleotideSnapshot(s), before);
}

// The stretch 3..7 of chain A: a frozen atom of any nucleotide that moves or
// whose base frame changes refuses the move.
TEST_F(FragmentMoveTest, FrozenAtomsRefuseTheStretch)
{
    const struct {
        const char* name;
        std::function<void(RNAStructure&)> freeze;
        bool refused;
    } cases[] = {
        {"P inside", [](RNAStructure& r) { r.nucleotide(4).atomP.fixed = 1; }, true},
        {"C4' at the lower end", [](RNAStructure& r) { r.nucleotide(3).atomC4.fixed = 1; }, true},
        {"base inside", [](RNAStructure& r) { r.nucleotide(6).atomC46.fixed = 1; }, true},
        {"base before the stretch", [](RNAStructure& r) { r.nucleotide(2).atomN.fixed = 1; }, true},
        {"base after the stretch", [](RNAStructure& r) { r.nucleotide(8).atomC2.fixed = 1; }, true},
        // The upper end moves too: P(hi) always, C4'(hi) and the base of hi with it.
        {"P at the upper end", [](RNAStructure& r) { r.nucleotide(7).atomP.fixed = 1; }, true},
        {"C4' at the upper end", [](RNAStructure& r) { r.nucleotide(7).atomC4.fixed = 1; }, true},
        {"base at the upper end", [](RNAStructure& r) { r.nucleotide(7).atomN.fixed = 1; }, true},
        {"backbone before the stretch", [](RNAStructure& r) { r.nucleotide(2).atomP.fixed = r.nucleotide(2).atomC4.fixed = 1; },
         false},
        {"backbone after the stretch", [](RNAStructure& r) { r.nucleotide(8).atomC4.fixed = r.nucleotide(9).atomP.fixed = 1; },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpLikeARun(s, CHAINS, 13, 1.0);
        c.freeze(s);
        s.randState = stateChoosing(3, 7);
        const std::vector<uint64_t> before = nucleotideSnapshot(s);
        const Range r = s.fragmentMove();
        EXPECT_EQ(r.refused(), c.refused);
        if (c.refused) {
            EXPECT_EQ(nucleotideSnapshot(s), before);
        }
    }
}

// A chain that runs straight through the start anchor gives the stretch no
// bend to orient it by: the move is refused and the displaced end atoms go
// back to their places.
TEST_F(FragmentMoveTest, StraightChainAtTheAnchorRefusesTheMove)
{
    const Point3D origin = s.nucleotide(2).atomP.coord;
    const Point3D along = unit(s.nucleotide(2).atomC4.coord - origin);
    Atom* straight[] = {&s.nucleotide(2).atomC4, &s.nucleotide(3).atomP, &s.nucleotide(3).atomC4};
    for (int step = 0; step < 3; ++step) {
        straight[step]->coord = origin + along * (3.8 * (step + 1));
        straight[step]->coordOld = straight[step]->coord;
    }
    s.randState = stateChoosing(3, 7);
    const std::vector<uint64_t> before = nucleotideSnapshot(s);
    const Range r = s.fragmentMove();
    EXPECT_TRUE(r.refused());
    EXPECT_EQ(nucleotideSnapshot(s), before);
}

// At temperature 0 the ends are not displaced: the stretch closes onto itself
// and nothing moves, though the move is made.
TEST_F(FragmentMoveTest, ZeroTemperatureLeavesTheStretchInPlace)
{
    setUpLikeARun(s, CHAINS, 13, 0.0);
    s.randState = stateChoosing(3, 7);
    const Range r = s.fragmentMove();
    ASSERT_FALSE(r.refused());
    for (int i = r.first; i <= r.last; ++i) {
        const Nucleotide_Base3Atoms& n = s.nucleotide(i);
        EXPECT_NEAR(n.atomP.coord.distance(n.atomP.coordOld), 0.0, 1e-9) << i;
        EXPECT_NEAR(n.atomC4.coord.distance(n.atomC4.coordOld), 0.0, 1e-9) << i;
    }
}

}  // namespace
