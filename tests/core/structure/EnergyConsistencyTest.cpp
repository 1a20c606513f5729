#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

// The incrementally kept energy must follow the structure through any
// sequence of moves, confirms and reverts: at every point it equals a full
// recomputation, component by component.

namespace {

std::vector<const Atom*> frozenAtoms(const RNAStructure& s)
{
    std::vector<const Atom*> atoms;
    for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i) {
        const Nucleotide_Base3Atoms& n = s.nucleotide(i);
        for (const Atom* atom : {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46})
            if (atom->fixed)
                atoms.push_back(atom);
    }
    return atoms;
}

// Lays the backbone out in rows 2.9 A apart along x, 6 A apart in y and in
// z: a dense block in which most nucleotides are close to many others far
// along the chain, across the cells of the neighbour grid. Each atom is
// shifted by up to 0.3 A so that no torsion or angle sits exactly on a step
// of a table, where a rigid motion, exact only to rounding, could tip it over
// (a moved stretch keeps the terms inside it). The bases are placed again,
// and the structure settled again as the set-up settles it.
void packIntoBlock(RNAStructure& s)
{
    constexpr int ATOMS_PER_ROW = 8;
    constexpr int ROWS_PER_LAYER = 4;
    for (int k = 0; k < 2 * s.numberOfNucleotides_with_dummies; ++k) {
        const int row = k / ATOMS_PER_ROW;
        const int along = row % 2 == 0 ? k % ATOMS_PER_ROW : ATOMS_PER_ROW - 1 - k % ATOMS_PER_ROW;
        const Point3D jitter(0.3 * std::sin(1.7 * k), 0.3 * std::sin(2.3 * k + 1.0), 0.3 * std::sin(3.1 * k + 2.0));
        const Point3D at = Point3D(2.9 * along, 6.0 * (row % ROWS_PER_LAYER) + (k % 2 == 0 ? 1.25 : -1.25),
                                   6.0 * (row / ROWS_PER_LAYER)) +
                           jitter;
        Nucleotide_Base3Atoms& n = s.nucleotide(k / 2);
        (k % 2 == 0 ? n.atomP : n.atomC4).coord = at;
    }
    for (const ChainRecord& chain : s.chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            s.nucleotide(i).initBaseCoordsFromName();
    for (const ChainRecord& chain : s.chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            s.nucleotide(i).initialize();
    recomputeEnergy(s);
    s.saveBestStructure();
    Range all;
    all.last = all.pairLast = s.numberOfNucleotides_with_dummies - 1;
    s.confirmMove(all);
}

// The largest distance of an atom of n from its confirmed position.
double largestShift(const Nucleotide_Base3Atoms& n)
{
    double shift = 0.0;
    for (const Atom* atom : {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46, &n.atomMB})
        shift = std::max(shift, atom->coord.distance(atom->coordOld));
    return shift;
}

struct ConsistencyCase {
    const char* name;
    const char* chains;
    uint64_t seed;
    double temperature;
    double sphereRadius;  // 0: computed from the chain length
    bool frozen;          // some nucleotides frozen, some single backbone atoms fixed
    bool evenFractions;   // every kind of move an equal share of the attempts, the added ones included
    int steps;
    bool packed = false;  // packed into a dense block after the set-up
    const char* pdb = nullptr;  // a file of fixtures/, read with the shipped tables, in place of chains
};

// The shipped tables hold the helix-step table; the test tables do not.
const std::string SHIPPED_DATA = std::string(MARLUNE_TEST_DATA_DIR) + "/../../data";
const std::string FIXTURES = std::string(MARLUNE_TEST_DATA_DIR) + "/../core/structure/fixtures/";

std::ostream& operator<<(std::ostream& out, const ConsistencyCase& c) { return out << c.name; }

class EnergyConsistencyTest : public ::testing::TestWithParam<ConsistencyCase> {
protected:
    void SetUp() override
    {
        const ConsistencyCase& c = GetParam();
        if (c.pdb)
            setUpFromPDBLikeARun(s, FIXTURES + c.pdb, SHIPPED_DATA, c.seed, c.temperature);
        else
            setUpLikeARun(s, c.chains, c.seed, c.temperature, c.sphereRadius);
        if (c.packed)
            packIntoBlock(s);
        if (c.evenFractions) {
            for (double* fraction : {&s.fractionOfNitrogenAtomMoves, &s.fractionOfOneAtomMoves,
                                     &s.fractionOfTwoAtomsMoves, &s.fractionOfFragmentMoves,
                                     &s.fractionOfRotateEndMoves, &s.fractionOfPairPivotMoves,
                                     &s.fractionOfCrankshaftMoves})
                *fraction = 1.0 / 7.0;
        }
        if (c.frozen) {
            freezeNucleotide(s, 2);
            freezeNucleotide(s, s.chains[0].lastNucleotide - 3);
            s.nucleotide(6).atomP.fixed = 1;
            s.nucleotide(8).atomC4.fixed = 1;
            s.nucleotide(s.chains[0].lastNucleotide + 1).atomP.fixed = 1;  // the first chain's terminal phosphate
        }
        for (const Atom* atom : frozenAtoms(s))
            frozenAt.push_back(atom->coord);
    }

    // Frozen atoms never leave their places. (A base placed again in an
    // unchanged frame may differ in the last bits from its first placement.)
    ::testing::AssertionResult frozenAtomsInPlace() const
    {
        const std::vector<const Atom*> atoms = frozenAtoms(s);
        for (size_t a = 0; a < atoms.size(); ++a) {
            if (atoms[a]->coord.distance(frozenAt[a]) > 1e-9)
                return ::testing::AssertionFailure() << "fixed atom " << atoms[a]->name << " of residue "
                                                     << atoms[a]->resSeq << " moved";
        }
        return ::testing::AssertionSuccess();
    }

    ProbeStructure s;
    std::vector<Point3D> frozenAt;
};

// Every attempt is checked twice: on the trial state, right after the
// partial update, and on the settled state after the confirm or revert.
TEST_P(EnergyConsistencyTest, IncrementalEnergyFollowsEveryMove)
{
    s.recordMoveKinds();
    std::array<int, 8> evaluated{}, refused{};
    int confirmed = 0, reverted = 0;
    const double helixAtStart = s.helixStacking.energy;
    bool helixChanged = false;
    for (int step = 0; step < GetParam().steps; ++step) {
        for (int attempt = 0; attempt < s.numberOfNucleotides; ++attempt) {
            const Range range = s.moveChain();
            std::ostringstream where;
            where << "step " << step << " attempt " << attempt << " kind " << s.lastKind << " range "
                  << range.first << ".." << range.last << " pairs " << range.pairFirst << ".." << range.pairLast;
            if (range.refused()) {
                ++refused[s.lastKind];
                ASSERT_TRUE(nucleotidesMovedFromConfirmed(s).empty()) << where.str();
                continue;
            }
            ++evaluated[s.lastKind];
            // Every real nucleotide whose atoms moved has its pair terms
            // rescored; outside the pair range a base placed again in its
            // unchanged frame may only differ in the last bits.
            for (int moved : nucleotidesMovedFromConfirmed(s)) {
                ASSERT_TRUE(moved >= range.first && moved <= range.last) << where.str() << " moved " << moved;
                if (!s.isDummy(moved) && (moved < range.pairFirst || moved > range.pairLast)) {
                    ASSERT_LT(largestShift(s.nucleotide(moved)), 1e-9) << where.str() << " moved " << moved;
                }
            }
            updateEnergy(s, range);
            ASSERT_TRUE(matchesRecomputation(s)) << "trial state, " << where.str();
            if (s.makeDecision(range.logProposalRatio)) {
                s.confirmMove(range);
                ++confirmed;
            } else {
                s.revertMove(range);
                ++reverted;
            }
            ASSERT_TRUE(matchesRecomputation(s)) << "settled state, " << where.str();
            helixChanged = helixChanged || s.helixStacking.energy != helixAtStart;
            ASSERT_TRUE(nucleotidesMovedFromConfirmed(s).empty()) << where.str();
            ASSERT_TRUE(frozenAtomsInPlace()) << where.str();
        }
    }
    // The run was not vacuous: every kind of move was scored, and moves were
    // both kept and undone.
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_GT(evaluated[kind], 0) << "kind " << kind;
    if (GetParam().evenFractions) {
        for (int kind : {MOVE_ROTATE_END, MOVE_PAIR_PIVOT, MOVE_CRANKSHAFT})
            EXPECT_GT(evaluated[kind], 0) << "kind " << kind;
    }
    EXPECT_GT(confirmed, 0);
    EXPECT_GT(reverted, 0);
    if (GetParam().pdb) {
        EXPECT_LT(helixAtStart, 0.0) << "the folded hairpin starts with stacked helix steps";
        EXPECT_TRUE(helixChanged) << "the moves changed the helix term";
    }
    if (GetParam().frozen) {
        EXPECT_GT(refused[MOVE_ONE_ATOM] + refused[MOVE_TWO_ATOMS] + refused[MOVE_NITROGEN], 0);
    }
}

// The run's own step, checked after every step.
TEST_P(EnergyConsistencyTest, SimulationStepsKeepTheEnergyExact)
{
    for (int step = 0; step < GetParam().steps; ++step) {
        s.simulationStep();
        ASSERT_TRUE(matchesRecomputation(s)) << "after step " << step;
        ASSERT_EQ(s.energy, s.energyBefore);
        ASSERT_TRUE(nucleotidesMovedFromConfirmed(s).empty()) << "after step " << step;
    }
    EXPECT_TRUE(frozenAtomsInPlace());
    EXPECT_GT(s.nAcceptedDownhill + s.nAcceptedMetropolis, 0);
}

// The pair terms of the confirmed state kept between attempts add up to the
// sums the pass makes afresh, whichever nucleotide of a kept pair is the moved
// one and however the structure moved since: bit for bit, but for the pairs
// that a rigid motion carried together, whose kept energies are those of
// their positions before it, which the moved positions give again only to
// rounding.
TEST_P(EnergyConsistencyTest, KeptPairTermsAddUpToTheFreshSums)
{
    const auto sameToRounding = [](double kept, double fresh) {
        return std::fabs(kept - fresh) <= 1e-12 * std::max(1.0, std::fabs(fresh));
    };
    const int n = s.numberOfNucleotides_with_dummies;
    auto passOver = [this](int i) {
        Range range;
        range.first = range.last = range.pairFirst = range.pairLast = i;
        return s.calcExVolumeEnergyBefore(range);
    };
    for (int step = 0; step < GetParam().steps; step += 5) {
        for (int k = 0; k < 5; ++k)
            s.simulationStep();
        // Each pass after the first finds some of its pairs kept by the
        // passes before it, in the other order.
        std::vector<double> kept(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            kept[static_cast<std::size_t>(i)] = passOver(i);
            for (int c = 0; c < s.nBasesInContactBefore; ++c) {
                const auto [a, b] = s.basesInContactBefore[static_cast<std::size_t>(c)];
                ASSERT_PRED2(sameToRounding, s.keptBasePairingEnergyBefore(a, b), s.calcBasePairingEnergyBefore(a, b));
            }
        }
        for (int i = 0; i < n; ++i) {
            s.confirmedPairEnergies.forgetAll();
            ASSERT_PRED2(sameToRounding, kept[static_cast<std::size_t>(i)], passOver(i))
                << "step " << step << " nucleotide " << i;
        }
    }
}

const ConsistencyCase CASES[] = {
    {"OneChainWarm", "GGGCGCAAGCUUCGGCUUGCGCCC", 11, 1.0, 0.0, false, false, 60},
    {"OneChainCold", "GCGGAUUUAGCUCAGUUGGGAGAGC", 5, 0.1, 0.0, false, false, 60},
    {"OneChainHot", "ACGUACGUAAGGCCUUACGU", 23, 4.0, 0.0, false, true, 60},
    {"OneChainFrozen", "GGACUUCGGUCCAAGGCAUGCC", 3, 1.0, 0.0, true, true, 60},
    {"TwoChainsInSphere", "GGGAGCUUCGAC GUCGAAGCUCCC", 17, 1.0, 8.0, false, true, 60},
    {"TwoChainsComputedSphereCold", "GCAUGCAUGCAU AUGCAUGCAUGC", 29, 0.2, 0.0, false, false, 60},
    {"ThreeChainsFrozenHot", "GCAUGCAAG AUGCAUUC GGCCAAGGU", 41, 3.0, 6.0, true, true, 60},
    {"LongChainPacked", "GGGAGCUUCGAAGCUCCCAUGCAUCCGGGAGCUUCGAAGCUCCCAUGCAUCCGGACUUCGGUCC", 7, 0.7, 0.0, false, true, 15,
     true},
    // Long enough for the pair passes to find partners through the neighbour grid.
    {"LongerChainPackedOnTheGrid",
     "GGGAGCUUCGAAGCUCCCAUGCAUCCGGGAGCUUCGAAGCUCCCAUGCAUCCGGACUUCGGUCCGGGAGCUUCGAAGCUCCCAUGCAUCCGGGAGCUUCGAAGCUCCCAUG"
     "CAUCCGGACUUCGGUCC",
     13, 0.7, 0.0, false, true, 6, true},
    {"TwoChainsPacked", "GGGAGCUUCGAAGCUCCCAUGCAUCCGGGAGC UUCGAAGCUCCCAUGCAUCCGGACUUCGGUCC", 19, 1.5, 0.0, false, true,
     15, true},
    {"FoldedHairpinWithHelixSteps", "", 7, 1.0, 0.0, false, true, 40, false, "hairpin_6UGI_coarse.pdb"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EnergyConsistencyTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ConsistencyCase>& info) { return info.param.name; });

}  // namespace
