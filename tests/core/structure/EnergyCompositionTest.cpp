/*
 * Checks that the energy of a structure is made up of its components, in the printed breakdown, in
 * the totals and in the partial updates. The printing test plants component values in a small
 * structure and compares the captured stderr text with a string built here. The totals test
 * compares sums exactly. The partial-update test applies a table of hand-made moves one after
 * another to the same structure, so each starts from the confirmed result of the one before.
 */
#include "SequenceStructureTest.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

using EnergyCompositionTest = SequenceStructureTest;

// The pattern must hold exactly one conversion, for a double; text beyond 199 characters would be
// cut off.
std::string format(const char* pattern, double value)
{
    char line[200];
    std::snprintf(line, sizeof(line), pattern, value);
    return line;
}

// The breakdown of a structure whose chains all have three nucleotides,
// with the component values set by the test.
std::string expectedDetails(RNAStructure& s, const UniformLocalTerms& t, bool withSphere)
{
    const int chains = s.numberOfChains;
    std::string text = "==================================\nWrite number: 4\n\nTemperature: 1.500000\n\n"
                       "Total energy of system -12.500000\nwhere:\n"
                       "\tBase-Base interactions energy   -3.250\n\twhere:";
    // The one interaction value taken from the structure itself, as the test plants none for it.
    text += format("  short stacking energy %8.3lf \n\n", s.calcTotalShortStackingEnergy());
    text += "\tBase-Backbone interact. energy    1.500\n\n\tLocal geometry energy 7.125000\n\twhere:\n";
    // Each count is per chain of three: the dummy's phosphate closes the last nucleotide, giving 3
    // bonds of each kind and 3 angles at C4', but an angle at P needs a C4' on both sides, giving
    // 2. Two chains thus have 6 bonds of each kind and 4 angles at P.
    text += format("\t\tbonds (distance)  C4'-P  energy: %8.3lf\n", 3 * chains * t.bondC4P);
    text += format("\t\tbonds (distance)  P-C4'  energy: %8.3lf\n", 3 * chains * t.bondPC4);
    text += format("\t\tflat angles   C4'-P-C4'  energy: %8.3lf\n", 2 * chains * t.angleAtP);
    text += format("\t\tflat angles    P-C4'-P   energy: %8.3lf\n", 3 * chains * t.angleAtC4);
    text += format("\t\ttors. eta vs tors. theta energy: %8.3lf\n", 2 * chains * t.etaTheta);
    if (withSphere)
        text += "\n\tlimit. sphere exceed penalty:    0.750\n";
    return text;
}

TEST_F(EnergyCompositionTest, EnergyDetailsOfOneAndTwoChains)
{
    for (const char* words : {"GAC", "GAC UUG"}) {
        auto s = build(words);
        s->calcTotalLocalGeomEnergy();
        const UniformLocalTerms t = uniformLocalTerms(*s);
        s->frameNumber = 4;
        s->temperature = 1.5;
        // The planted parts add up to 6.125, not -12.5, so the text matches only if the stored
        // total is printed rather than a sum.
        s->energy = -12.5;
        s->basePairingEnergy = -3.25;
        s->exVolumeEnergy = 1.5;
        s->localGeomEnergy = 7.125;
        s->radiusGyrationEnergy = 0.75;
        testing::internal::CaptureStderr();
        s->showEnergyDetails();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expectedDetails(*s, t, s->numberOfChains >= 2)) << words;
    }
}

TEST_F(EnergyCompositionTest, TotalsAddTheirComponents)
{
    auto s = build("GGACUUCAGCC AGUC");
    s->setLimitingSphereRadius(6.0);
    s->calcRadiusOfGyrationParams();
    // An arbitrary marker that must survive the basic calculation.
    s->radiusGyrationEnergy = 123.0;
    const double basic = s->calcTotalBasicChainEnergy();
    EXPECT_EQ(s->radiusGyrationEnergy, 123.0) << "the basic energy has no limiting sphere";
    // Exact equality of doubles depends on the order of addition, so a reordered sum may differ in
    // the last bits.
    EXPECT_EQ(basic, s->localGeomEnergy + s->basePairingEnergy + s->exVolumeEnergy);
    // Zero components would let the sum hold without testing anything.
    EXPECT_NE(s->basePairingEnergy, 0.0);
    EXPECT_NE(s->exVolumeEnergy, 0.0);

    const double extended = s->calcTotalExtendedChainEnergy();
    EXPECT_GT(s->radiusGyrationEnergy, 0.0);
    EXPECT_EQ(extended, basic + s->radiusGyrationEnergy);
    EXPECT_EQ(s->energy, extended);
}

// Shifts the coordinates alone; the caller must call reCalc on the nucleotides that depend on
// them.
void displace(Atom& atom, const Point3D& by) { atom.coord = atom.coord + by; }

// Both ranges include their ends. The first covers the nucleotides touched by the move, the second
// those whose pair terms are evaluated again.
Range moveRange(int first, int last, int pairFirst, int pairLast)
{
    Range range;
    range.first = first;
    range.last = last;
    range.pairFirst = pairFirst;
    range.pairLast = pairLast;
    return range;
}

struct HandMove {
    const char* name;
    std::function<void(RNAStructure&)> move;  // moves atoms and recalculates
    Range range;
};

// Moves of each shape that the moves produce, on the chain 0..11 (dummy 12)
// of a structure whose second chain starts at 13.
std::vector<HandMove> handMoves()
{
    // The lambdas copy this local vector because they are called after the function has returned.
    const Point3D step(0.8, -0.5, 0.6);
    return {
        {"P inside the chain",
         [step](RNAStructure& s) {
             displace(s.nucleotide(5).atomP, step);
             // Nucleotide 4 ends at the P of nucleotide 5, so both are recalculated.
             s.nucleotide(4).reCalc();
             s.nucleotide(5).reCalc();
         },
         moveRange(4, 5, 4, 5)},
        {"C4' inside the chain",
         [step](RNAStructure& s) {
             displace(s.nucleotide(7).atomC4, step);
             // Only nucleotide 7 is recalculated, yet the range starts at 6, because the angle at
             // the P of 7 also involves the C4' of 6.
             s.nucleotide(7).reCalc();
         },
         moveRange(6, 7, 7, 7)},
        {"bond C4'-P between two nucleotides",
         [step](RNAStructure& s) {
             displace(s.nucleotide(2).atomC4, step);
             displace(s.nucleotide(3).atomP, step * -1.0);
             s.nucleotide(2).reCalc();
             s.nucleotide(3).reCalc();
         },
         moveRange(1, 3, 2, 3)},
        {"the dummy's P",
         [step](RNAStructure& s) {
             displace(s.nucleotide(12).atomP, step);
             s.nucleotide(11).reCalc();
             s.nucleotide(12).reCalc();
         },
         moveRange(11, 12, 11, 12)},
        {"P of the chain's first nucleotide",
         [step](RNAStructure& s) {
             displace(s.nucleotide(0).atomP, step);
             s.nucleotide(0).reCalc();
         },
         moveRange(0, 0, 0, 0)},
        {"a new base conformer",
         [](RNAStructure& s) { s.nucleotide(9).changeBaseConformer(); },
         moveRange(9, 9, 9, 9)},
        {"a stretch of backbone",
         [step](RNAStructure& s) {
             // The atoms of 3 to 6 shift together, which strains the bonds to 2 and 7, hence the
             // wider range.
             for (int i = 3; i <= 6; ++i) {
                 displace(s.nucleotide(i).atomP, step);
                 displace(s.nucleotide(i).atomC4, step);
             }
             for (int i = 2; i <= 7; ++i)
                 s.nucleotide(i).reCalc();
         },
         moveRange(2, 7, 2, 7)},
    };
}

void expectComponentsMatchTheTotal(RNAStructure& s, const char* name)
{
    // Saved first, because the full calculation overwrites these fields. Comparing each part also
    // exposes errors that would cancel in the sum.
    const double partial = s.energy;
    const double local = s.localGeomEnergy;
    const double exVolume = s.exVolumeEnergy;
    const double pairing = s.basePairingEnergy;
    const double sphere = s.radiusGyrationEnergy;
    const double total = (s.*s.totalEnergyFunction)();
    EXPECT_NEAR(partial, total, 1e-9) << name;
    EXPECT_NEAR(local, s.localGeomEnergy, 1e-9) << name;
    EXPECT_NEAR(exVolume, s.exVolumeEnergy, 1e-9) << name;
    EXPECT_NEAR(pairing, s.basePairingEnergy, 1e-9) << name;
    EXPECT_NEAR(sphere, s.radiusGyrationEnergy, 1e-9) << name;
}

// After atoms are moved by hand, the partial update over the move's range
// equals the total recomputed from scratch; each move is then confirmed, so
// that the next one starts from a state reached by partial updates.
TEST_F(EnergyCompositionTest, PartialUpdatesFollowTheTotal)
{
    // The first chain needs its 12 nucleotides, since the hand-made moves use fixed indices up to
    // the dummy at 12.
    for (const char* words : {"GGGAAACCCUUU", "GGGAAACCCUUU ACGUAGCU"}) {
        auto s = build(words);
        if (s->numberOfChains >= 2)
            s->prepareMultiChains();
        else
            s->prepareOneChain();
        (s.get()->*s->totalEnergyFunction)();
        // Partial updates replace a range's confirmed share by its new one, so a fully computed
        // state must be confirmed before the first move.
        confirmAll(*s);
        for (const HandMove& m : handMoves()) {
            m.move(*s);
            (s.get()->*s->partialEnergyFunction)(m.range);
            expectComponentsMatchTheTotal(*s, m.name);
            s->confirmMove(m.range);
        }
        EXPECT_NE(s->basePairingEnergy, 0.0) << words;
    }
}

}  // namespace
