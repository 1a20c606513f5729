#include "HandBuiltStructure.h"
#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

Pairs contactsAfter(const RNAStructure& s)
{
    return Pairs(s.basesInContactAfter.begin(), s.basesInContactAfter.begin() + s.nBasesInContactAfter);
}

Pairs contactsBefore(const RNAStructure& s)
{
    return Pairs(s.basesInContactBefore.begin(), s.basesInContactBefore.begin() + s.nBasesInContactBefore);
}

Range pairRange(int pairFirst, int pairLast)
{
    Range range;
    range.pairFirst = pairFirst;
    range.pairLast = pairLast;
    return range;
}

const Point3D FAR_AWAY(1000.0, 0.0, 0.0);

TEST(ExcludedVolumeTest, SoftCoreFunctionsOfTheStructure)
{
    RNAStructure s;
    struct Case {
        const PairWiseEXVolume& function;
        double distance;
        double expected;
    };
    const Case cases[] = {
        {s.exVol_C4_C4, 2.0, 6.0},
        {s.exVol_C4_C4, 2.37, 6.0},
        {s.exVol_C4_C4, 3.0, 0.4 / 1.02 * 6.0},
        {s.exVol_C4_C4, 3.4, 0.0},
        {s.exVol_C4_C4, 3.5, 0.0},
        {s.exVol_P_P, 4.0, 4.0},
        {s.exVol_N_P, 4.4, 0.0},
        {s.exVol_N_C4, 3.7, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.function.getEnergyValueFromSqrDist(c.distance * c.distance), c.expected, 1e-12)
            << "at " << c.distance;
}

// Nucleotides 0 and 2 (not chain neighbours) with all their atoms at two
// points 6.7 A apart: only the C4'-C4' attraction is left, at its full depth.
TEST(ExcludedVolumeTest, AttractionOfC4AtomsAtItsMinimum)
{
    auto s = makeHandBuiltStructure({3});
    placeNucleotide(*s, 0, Point3D(0, 0, 0));
    placeNucleotide(*s, 1, FAR_AWAY);
    placeNucleotide(*s, 2, Point3D(0, 6.7, 0));
    EXPECT_NEAR(s->calcTotalExVolumeEnergy(), -0.1, 1e-15);
    EXPECT_DOUBLE_EQ(s->exVolumeEnergy, s->calcExVolumeEnergyAfter(pairRange(0, 3)));
}

// Two nucleotides with all atoms at points 4 A apart: chain neighbours get
// only the twelve soft-core terms (here the two N-P terms); others also the
// C4'-C4' term with its attraction, the P-P term and the two C4'-P terms.
TEST(ExcludedVolumeTest, ChainNeighboursGetOnlyTheTwelveSoftCoreTerms)
{
    const double nP = 6.0 * (4.4 - 0.7 * 4.4 - (4.0 - 0.7 * 4.4)) / (4.4 - 0.7 * 4.4);
    const double attraction = -0.1 * std::exp(-0.5 * (4.0 - 6.7) * (4.0 - 6.7));
    struct Case {
        int partner;
        double expected;
    };
    for (const Case& c : {Case{1, 2 * nP}, Case{2, 2 * nP + attraction + 4.0}}) {
        auto s = makeHandBuiltStructure({3});
        for (int i = 0; i < 3; ++i)
            placeNucleotide(*s, i, FAR_AWAY * (i + 1));
        placeNucleotide(*s, 0, Point3D(0, 0, 0));
        placeNucleotide(*s, c.partner, Point3D(0, 0, 4.0));
        EXPECT_NEAR(s->calcTotalExVolumeEnergy(), c.expected, 1e-12) << "partner " << c.partner;
        EXPECT_NEAR(s->calcExVolumeEnergyAfter(pairRange(c.partner, c.partner)), c.expected, 1e-12)
            << "partner " << c.partner << " leading";
    }
}

// The N-N distance decides whether a pair is looked at (below 17 A) and
// scored (below 15 A); the MB-MB distance whether it enters the contacts.
TEST(ExcludedVolumeTest, ContactListAndScoringFollowTheirOwnCutOffs)
{
    struct Case {
        double distanceNN;
        double distanceMB;
        bool inContact;
        bool scored;
    };
    const Case cases[] = {
        {16.0, 13.0, true, false},
        {16.0, 15.0, false, false},
        {17.0, 10.0, false, false},
        {16.99, 14.99, true, false},
        {14.0, 16.0, false, true},
        {7.0, 7.0, true, true},
    };
    for (const Case& c : cases) {
        auto s = makeHandBuiltStructure({3});
        placeNucleotide(*s, 0, Point3D(0, 0, 0));
        placeNucleotide(*s, 1, FAR_AWAY);
        placeNucleotide(*s, 2, Point3D(c.distanceNN, 0, 0));
        placeAtom(s->nucleotide(2).atomMB, Point3D(c.distanceMB, 0, 0));
        const double e = s->calcTotalExVolumeEnergy();
        const Pairs expected = c.inContact ? Pairs{{0, 2}} : Pairs{};
        EXPECT_EQ(contactsAfter(*s), expected) << c.distanceNN << " " << c.distanceMB;
        EXPECT_EQ(e != 0.0, c.scored) << c.distanceNN << " " << c.distanceMB;
    }
}

// Two chains of three (0-2, dummy 3, 4-6, dummy 7), every atom close to every
// other: the whole pass visits each of the 15 pairs of real nucleotides once,
// lower index first, and never a dummy.
TEST(ExcludedVolumeTest, TotalPassVisitsEveryPairOfRealNucleotidesOnce)
{
    auto s = makeHandBuiltStructure({3, 3});
    for (int i = 0; i < 8; ++i)
        placeNucleotide(*s, i, Point3D(1.5 * i, 0, 0));
    s->calcTotalExVolumeEnergy();
    const Pairs expected = {{0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}, {1, 2}, {1, 4}, {1, 5},
                            {1, 6}, {2, 4}, {2, 5}, {2, 6}, {4, 5}, {4, 6}, {5, 6}};
    EXPECT_EQ(contactsAfter(*s), expected);
}

// More bases in contact than the lists first hold (every pair of 150
// nucleotides): the pass enlarges its list and keeps every pair.
TEST(ExcludedVolumeTest, ContactListGrowsBeyondItsFirstSize)
{
    constexpr int N = 150;
    auto s = makeHandBuiltStructure({N});
    for (int i = 0; i <= N; ++i)
        placeNucleotide(*s, i, Point3D(0.01 * i, 0, 0));
    const std::size_t firstSize = s->basesInContactAfter.size();
    s->calcTotalExVolumeEnergy();
    ASSERT_EQ(s->nBasesInContactAfter, N * (N - 1) / 2);
    EXPECT_GT(static_cast<std::size_t>(s->nBasesInContactAfter), firstSize);
    EXPECT_EQ(s->basesInContactAfter[s->nBasesInContactAfter - 1], (std::pair<int, int>{N - 2, N - 1}));
}

// A range pairs its nucleotides with everything outside it and with the
// later ones inside it, the range's nucleotide first; a dummy at its end is
// dropped, and a range left empty yields 0 and an empty list.
TEST(ExcludedVolumeTest, RangePassesPairTheRangeWithTheRest)
{
    struct Case {
        int pairFirst;
        int pairLast;
        Pairs expected;
    };
    const Pairs middleOfFirstChain = {{1, 0}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {2, 0}, {2, 4}, {2, 5}, {2, 6}};
    const Case cases[] = {
        {1, 2, middleOfFirstChain},
        {1, 3, middleOfFirstChain},
        {5, 7, {{5, 0}, {5, 1}, {5, 2}, {5, 4}, {5, 6}, {6, 0}, {6, 1}, {6, 2}, {6, 4}}},
        {2, 2, {{2, 0}, {2, 1}, {2, 4}, {2, 5}, {2, 6}}},
        {3, 3, {}},
    };
    for (const Case& c : cases) {
        auto s = makeHandBuiltStructure({3, 3});
        for (int i = 0; i < 8; ++i)
            placeNucleotide(*s, i, Point3D(0, 0, 1.5 * i));
        s->nBasesInContactAfter = 7;
        s->nBasesInContactBefore = 7;
        const double after = s->calcExVolumeEnergyAfter(pairRange(c.pairFirst, c.pairLast));
        const double before = s->calcExVolumeEnergyBefore(pairRange(c.pairFirst, c.pairLast));
        EXPECT_EQ(contactsAfter(*s), c.expected) << c.pairFirst << ".." << c.pairLast;
        EXPECT_EQ(contactsBefore(*s), c.expected) << c.pairFirst << ".." << c.pairLast;
        EXPECT_DOUBLE_EQ(after, before);
        if (c.expected.empty()) {
            EXPECT_EQ(after, 0.0);
        }
    }
}

// The Before pass reads the confirmed positions and fills its own list; the
// partial update replaces the range's old share by its new one.
TEST(ExcludedVolumeTest, PartialUpdateReplacesTheConfirmedShareOfTheRange)
{
    auto s = makeHandBuiltStructure({3});
    placeNucleotide(*s, 0, Point3D(0, 0, 0));
    placeNucleotide(*s, 1, FAR_AWAY);
    placeNucleotide(*s, 2, Point3D(4.0, 0, 0));
    const double confirmed = s->calcTotalExVolumeEnergy();
    s->exVolumeEnergyBefore = confirmed;

    Nucleotide_Base3Atoms& moved = s->nucleotide(2);
    for (Atom* atom : {&moved.atomP, &moved.atomC4, &moved.atomN, &moved.atomC2, &moved.atomC46, &moved.atomMB})
        atom->coord = Point3D(6.7, 0, 0);
    s->calcPartialExVolumeEnergy(pairRange(2, 3));

    EXPECT_EQ(contactsBefore(*s), (Pairs{{2, 0}}));
    EXPECT_EQ(contactsAfter(*s), (Pairs{{2, 0}}));
    EXPECT_NEAR(s->exVolumeEnergy, -0.1, 1e-12);
    EXPECT_NEAR(s->exVolumeEnergy, s->calcTotalExVolumeEnergy(), 1e-12);
}

// The pass leaves out the terms of a base with a backbone atom that lies
// beyond their ranges as seen from the base's middle point. Backbone atoms
// placed all around a base, from touching its atoms to beyond every range,
// and just within range of a base atom on the far side from the middle point,
// must get the energy, bit for bit, of the pass that scores every term.
TEST(ExcludedVolumeTest, TermsLeftOutOfReachOfABaseAreZero)
{
    RNAStructure s;
    setUpLikeARun(s, "GGGAGCUUCGAAGCUCCC", 3, 0.7);
    const int target = 3;
    const int moved = 9;
    Range range;
    range.first = range.pairFirst = moved - 1;
    range.last = range.pairLast = moved;
    const auto everyTermScored = [&s, &range] {
        std::vector<std::pair<double, double>> reaches;
        for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i) {
            Nucleotide_Base3Atoms& n = s.nucleotide(i);
            reaches.emplace_back(n.baseReach, n.baseReachOld);
            n.baseReach = n.baseReachOld = HUGE_VAL;
        }
        const double e = s.calcExVolumeEnergyAfter(range);
        for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i)
            std::tie(s.nucleotide(i).baseReach, s.nucleotide(i).baseReachOld) = reaches[static_cast<std::size_t>(i)];
        return e;
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const auto direction = [&] {
        Point3D d(uniform(random), uniform(random), uniform(random));
        while (d.squaredLength() > 1.0 || d.squaredLength() < 1e-3)
            d = Point3D(uniform(random), uniform(random), uniform(random));
        return unit(d);
    };
    Nucleotide_Base3Atoms& base = s.nucleotide(target);
    int touching = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const Atom* baseAtoms[] = {&base.atomN, &base.atomC2, &base.atomC46};
        const Point3D& near = baseAtoms[trial % 3]->coord;
        const PairWiseEXVolume* ranges[] = {&s.exVol_N_P, &s.exVol_P_C2, &s.exVol_P_C46};
        const Point3D outwards = unit(near - base.atomMB.coord);
        Nucleotide_Base3Atoms& n = s.nucleotide(moved);
        if (trial % 2 == 0)
            n.atomP.coord = near + direction() * (1.5 + 6.0 * (uniform(random) + 1.0) / 2.0);
        else
            n.atomP.coord = near + outwards * (ranges[trial % 3]->get_range() - 0.01);
        n.atomC4.coord = n.atomP.coord + direction() * 3.8;
        n.reCalc();
        s.nucleotide(moved - 1).reCalc();
        const double pass = s.calcExVolumeEnergyAfter(range);
        ASSERT_EQ(pass, everyTermScored()) << "trial " << trial;
        for (const Atom* atom : baseAtoms)
            touching += atom->coord.distance(n.atomP.coord) < s.exVol_N_P.get_range() ||
                        atom->coord.distance(n.atomC4.coord) < s.exVol_N_C4.get_range();
    }
    EXPECT_GT(touching, 200) << "backbone atoms within range of the base's atoms";
}

}  // namespace
