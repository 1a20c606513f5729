/*
 * Checks the Monte Carlo step piece by piece: a chooser picks the kind of move, moveChain makes it
 * and returns the Range it touched, the energy is updated for that range, and the outcome is
 * settled by confirmMove or revertMove. Some tests call these pieces by hand, others run
 * simulationStep as a whole. Setting randState fixes the next draw and lets a test count how many
 * were used. Most checks compare the current positions and energies with their confirmed or saved
 * copies.
 */
#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Nucleotides 0-9 with dummy 10, then 11-18 with dummy 19: 18 real nucleotides in 20 slots.
constexpr const char* CHAINS = "GGACUUCGAC GCAUGCAU";

class MonteCarloStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The child process of a death test then runs the test afresh from its start instead of
        // going on from a bare fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        setUpLikeARun(s, CHAINS, 19, 1.0);
    }

    // Besides being a full structure, it can force the kind of move and records how often, and for
    // which range, the partial energy was asked for.
    ProbeStructure s;
};

TEST_F(MonteCarloStepTest, ChooserSplitsOneDrawByTheFractions)
{
    const struct {
        double u;
        double fragment;  // never consulted: the fragment move takes the rest
        int kind;
    } cases[] = {
        {0.0, 0.125, MOVE_TWO_ATOMS},    {0.4999, 0.125, MOVE_TWO_ATOMS}, {0.5, 0.125, MOVE_ONE_ATOM},
        {0.7499, 0.125, MOVE_ONE_ATOM},  {0.75, 0.125, MOVE_NITROGEN},    {0.8749, 0.125, MOVE_NITROGEN},
        {0.875, 0.125, MOVE_FRAGMENT},   {0.9999, 0.125, MOVE_FRAGMENT},  {0.9, 0.0, MOVE_FRAGMENT},
    };
    // The fractions add up to the limits 0.5, 0.75 and 0.875, and a draw equal to a limit belongs
    // to the next kind: 0.4999 gives MOVE_TWO_ATOMS, 0.5 gives MOVE_ONE_ATOM.
    for (const auto& c : cases) {
        s.fractionOfTwoAtomsMoves = 0.5;
        s.fractionOfOneAtomMoves = 0.25;
        s.fractionOfNitrogenAtomMoves = 0.125;
        s.fractionOfFragmentMoves = c.fragment;
        const uint64_t state = stateDrawingNext(c.u);
        s.randState = state;
        EXPECT_EQ(s.chooseLocalMoves(), c.kind) << "u " << c.u;
        EXPECT_EQ(drawsBetween(state, s.randState), 1);
    }
}

TEST_F(MonteCarloStepTest, MetropolisRuleAcceptsDownhillAndSometimesUphill)
{
    // About 0.368; the two cases around it place the draw 1e-6 to either side of the acceptance
    // limit.
    const double pOfOne = std::exp(-1.0);  // a rise of 1 at temperature 1
    const struct {
        const char* name;
        double before, after, temperature, u;
        int accepted, downhill, metropolis, draws;
    } cases[] = {
        {"lower energy", 1.0, 0.5, 1.0, 0.9, 1, 1, 0, 0},
        {"lower energy at temperature 0", 1.0, 0.5, 0.0, 0.9, 1, 1, 0, 0},
        {"equal energies", -3.0, -3.0, 1.0, 0.9999, 1, 0, 1, 1},
        {"equal energies at temperature 0", -3.0, -3.0, 0.0, 0.9999, 1, 0, 1, 1},
        {"rise, draw below exp(-rise/T)", 0.0, 1.0, 1.0, pOfOne - 1e-6, 1, 0, 1, 1},
        {"rise, draw above exp(-rise/T)", 0.0, 1.0, 1.0, pOfOne + 1e-6, 0, 0, 0, 1},
        {"rise at temperature 0", 0.0, 1e-9, 0.0, 1e-9, 0, 0, 0, 1},
        {"large rise", 0.0, 1000.0, 1.0, 1e-12, 0, 0, 0, 1},
    };
    // Only a strictly lower energy is accepted without a draw. Equal energies take the Metropolis
    // branch, use one draw and count there, even at temperature 0. A refused rise also uses its
    // draw but leaves both counters alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.energyBefore = c.before;
        s.energy = c.after;
        s.temperature = c.temperature;
        s.nAcceptedDownhill = s.nAcceptedMetropolis = 0;
        const uint64_t state = stateDrawingNext(c.u);
        s.randState = state;
        EXPECT_EQ(s.makeDecision(), c.accepted);
        EXPECT_EQ(s.nAcceptedDownhill, c.downhill);
        EXPECT_EQ(s.nAcceptedMetropolis, c.metropolis);
        EXPECT_EQ(drawsBetween(state, s.randState), c.draws);
    }
}

// A reverted move of any kind leaves the structure bit for bit as it was; a
// confirmed one makes the trial state the confirmed state.
TEST_F(MonteCarloStepTest, RevertRestoresAndConfirmSettlesEveryKindOfMove)
{
    for (int kind : {MOVE_NITROGEN, MOVE_ONE_ATOM, MOVE_TWO_ATOMS, MOVE_FRAGMENT}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind);
        s.forceMoveKind(kind);
        int made = 0;
        for (int attempt = 0; attempt < 40; ++attempt) {
            // Taken anew for each attempt, because the odd attempts confirm their move and so
            // change the state that a later revert must restore.
            const std::vector<uint64_t> nucleotides = nucleotideSnapshot(s);
            const std::vector<uint64_t> energies = energySnapshot(s);
            const Range range = s.moveChain();
            if (range.refused())
                continue;
            ++made;
            // The energies must be changed before the revert; otherwise the energy comparison
            // below would pass without anything having been restored.
            updateEnergy(s, range);
            if (attempt % 2 == 0) {
                s.revertMove(range);
                ASSERT_EQ(nucleotideSnapshot(s), nucleotides);
                ASSERT_EQ(energySnapshot(s), energies);
                continue;
            }
            const int confirmedBefore = s.nConfirmedMoves;
            s.confirmMove(range);
            EXPECT_EQ(s.nConfirmedMoves, confirmedBefore + 1);
            EXPECT_EQ(s.energyBefore, s.energy);
            EXPECT_EQ(s.localGeomEnergyBefore, s.localGeomEnergy);
            EXPECT_EQ(s.exVolumeEnergyBefore, s.exVolumeEnergy);
            EXPECT_EQ(s.basePairingEnergyBefore, s.basePairingEnergy);
            EXPECT_EQ(s.radiusGyrationEnergyBefore, s.radiusGyrationEnergy);
            EXPECT_TRUE(nucleotidesMovedFromConfirmed(s).empty());
            EXPECT_LE(s.bestEnergy, s.energy);
        }
        // Of the 40 attempts 20 are even and 20 odd, so more than 20 moves made means that both
        // the revert and the confirm path ran.
        EXPECT_GT(made, 20);
    }
}

TEST_F(MonteCarloStepTest, ConfirmingANewLowestEnergySavesTheBestStructure)
{
    const auto savedDiffersFromCurrent = [](const Atom& a) {
        return a.coordSaved.x != a.coord.x || a.coordSaved.y != a.coord.y || a.coordSaved.z != a.coord.z;
    };
    for (bool newBest : {true, false}) {
        SCOPED_TRACE(newBest ? "new lowest energy" : "not below the best");
        // The two rounds move nucleotides of different chains, so the second starts from atoms
        // that the first round's move did not touch.
        const Range range = s.twoAtomsMove_P_C4(newBest ? 3 : 13);
        updateEnergy(s, range);
        const Atom& p = s.nucleotide(range.last).atomP;
        ASSERT_TRUE(savedDiffersFromCurrent(p));
        // Shifting the best energy by 1 to either side of the current one decides whether the
        // confirm counts as a new lowest, whatever the move did to the energy.
        s.bestEnergy = s.energy + (newBest ? 1.0 : -1.0);
        const double best = s.bestEnergy;
        s.confirmMove(range);
        EXPECT_EQ(s.bestEnergy, newBest ? s.energy : best);
        EXPECT_EQ(savedDiffersFromCurrent(p), !newBest);
    }
}

// A save copies only the nucleotides confirmed since the previous one: after
// steps of every kind, with the step's own saves in between, a save still
// holds every current position.
TEST_F(MonteCarloStepTest, SaveAfterConfirmedMovesHoldsEveryCurrentPosition)
{
    // A higher temperature gets more uphill moves confirmed: a rise of 1 passes with probability
    // exp(-0.2), about 0.82, instead of 0.37.
    s.temperature = 5.0;
    for (int kind : {MOVE_NITROGEN, MOVE_ONE_ATOM, MOVE_TWO_ATOMS, MOVE_FRAGMENT}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind);
        s.forceMoveKind(kind);
        const int confirmedBefore = s.nConfirmedMoves;
        s.simulationStep();
        s.simulationStep();
        // Without a newly confirmed move the comparison below would say nothing about which
        // nucleotides the save picks up.
        ASSERT_GT(s.nConfirmedMoves, confirmedBefore);
        s.saveBestStructure();
        for (const Atom* atom : s.atoms) {
            ASSERT_EQ(atom->coordSaved.x, atom->coord.x);
            ASSERT_EQ(atom->coordSaved.y, atom->coord.y);
            ASSERT_EQ(atom->coordSaved.z, atom->coord.z);
        }
    }
}

TEST_F(MonteCarloStepTest, StepMakesOneAttemptPerNucleotide)
{
    int choices = 0;
    struct CountingStructure : ProbeStructure {
        int* counter = nullptr;
        int countingChooser()
        {
            ++*counter;
            return chooseLocalMoves();
        }
    };
    CountingStructure c;
    setUpLikeARun(c, CHAINS, 19, 1.0);
    c.counter = &choices;
    // The chooser is a pointer to a member of the base class, so the derived method needs this
    // cast. Calling through it is valid only because c really is a CountingStructure.
    c.moveChooser = static_cast<int (RNAStructure::*)()>(&CountingStructure::countingChooser);
    c.simulationStep();
    c.simulationStep();
    // Two steps over 18 real nucleotides make 36 choices; counting the dummies as well would give
    // 40.
    EXPECT_EQ(choices, 2 * c.numberOfNucleotides);
}

// Everything frozen, dummies included: every attempt is refused, so the steps
// run without scoring, deciding or counting anything.
TEST_F(MonteCarloStepTest, FullyFrozenStructureStillCompletesItsSteps)
{
    s.fractionOfFragmentMoves = 0.1;
    for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i) {
        Nucleotide_Base3Atoms& n = s.nucleotide(i);
        for (Atom* atom : {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46})
            atom->fixed = 1;
    }
    const std::vector<uint64_t> nucleotides = nucleotideSnapshot(s);
    const std::vector<uint64_t> energies = energySnapshot(s);
    const uint64_t state = s.randState;
    for (int step = 0; step < 10; ++step)
        s.simulationStep();
    EXPECT_EQ(s.partialEnergyCalls, 0);
    EXPECT_EQ(nucleotideSnapshot(s), nucleotides);
    EXPECT_EQ(energySnapshot(s), energies);
    // The generator has moved on, which shows that the steps did make their attempts and were not
    // skipped.
    EXPECT_NE(s.randState, state);
}

// A kind no move answers to (kinds 8 and above, and negative ones) is reported
// through perror and scored as an empty change of nucleotide 0.
TEST_F(MonteCarloStepTest, UnknownMoveKindIsReportedAndScoredAsEmptyRange)
{
    for (int kind : {8, 9, -1}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind);
        s.forceMoveKind(kind);
        s.partialEnergyCalls = 0;
        const std::vector<uint64_t> nucleotides = nucleotideSnapshot(s);
        ::testing::internal::CaptureStderr();
        s.simulationStep();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Only the start is compared, since perror appends the system's text for the current
        // errno, which can differ.
        EXPECT_EQ(err.find("Unknown type of range\n: "), 0u) << err;
        // Unlike a refused move, each of these attempts does reach the scoring, one per real
        // nucleotide.
        EXPECT_EQ(s.partialEnergyCalls, s.numberOfNucleotides);
        const Range r = s.lastEvaluatedRange;
        EXPECT_EQ(r.first, 0);
        EXPECT_EQ(r.last, 0);
        EXPECT_EQ(r.kind, 0);
        EXPECT_EQ(r.pairFirst, 0);
        EXPECT_EQ(r.pairLast, 0);
        EXPECT_EQ(nucleotideSnapshot(s), nucleotides);
    }
}

TEST_F(MonteCarloStepTest, RotateInsideKindStopsTheRun)
{
    s.forceMoveKind(MOVE_ROTATE_INSIDE);
    // The exit happens in a child process, which leaves the test program running. The pattern is a
    // regular expression, hence the escaped parentheses, and its closing $ lets nothing follow the
    // message.
    EXPECT_EXIT(s.simulationStep(), ::testing::ExitedWithCode(1),
                "calling of inactivated function RNAStructure::rotateInside\\(\\)\n$");
}

}  // namespace
