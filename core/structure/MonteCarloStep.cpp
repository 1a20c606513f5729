/*
 * Drives the Monte Carlo sampling: a move kind is drawn, the move changes trial coordinates, the
 * partial energy function rescores the range it returns, and the Metropolis-Hastings test keeps or
 * undoes the result. The Range links these stages, as it tells which nucleotides changed and
 * carries the proposal ratio. The kept energies have a trial and a confirmed copy, which agree
 * again once an attempt is decided. The move fractions have to be normalised before sampling,
 * since the draw compares their running sums with one uniform number.
 */
#include "structure/RNAStructure.h"

#include "geometry/Fatal.h"
#include "structure/CrankshaftMove.h"
#include "structure/PairPivotMove.h"
#include "structure/RotateEndMove.h"

#include <cmath>
#include <cstdio>

void RNAStructure::simulationStep()
{
    // One step makes as many attempts as there are nucleotides, each starting from the state that
    // the previous one left confirmed.
    for (int attempt = 0; attempt < numberOfNucleotides; ++attempt) {
        const int kind = (this->*moveChooser)();
        const Range range = makeMove(kind);
        moveTally.countAttempt(kind);
        // A refusal leaves nothing to score or decide, so neither confirmMove nor revertMove runs
        // for it.
        if (range.refused())
            continue;
        (this->*partialEnergyFunction)(range);
        if (makeDecision(range.logProposalRatio)) {
            confirmMove(range);
            moveTally.countAcceptance(kind);
        } else {
            revertMove(range);
        }
    }
}

// Only changes the structure: nothing is scored, counted or decided here, so the caller needs the
// returned range to confirm or revert the move.
Range RNAStructure::moveChain() { return makeMove((this->*moveChooser)()); }

Range RNAStructure::makeMove(int kind)
{
    switch (kind) {
    case MOVE_NITROGEN:
        return sampleNitrogenLocation();
    case MOVE_ONE_ATOM:
        return oneAtomMove();
    case MOVE_TWO_ATOMS:
        return twoAtomsMove();
    case MOVE_FRAGMENT:
        return fragmentMove();
    case MOVE_ROTATE_END:
        return rotateEnd(*this);
    // This kind ends the program through fatal; chooseLocalMoves does not draw it.
    case MOVE_ROTATE_INSIDE:
        return rotateInside();
    case MOVE_PAIR_PIVOT:
        return pairPivotMove(*this);
    case MOVE_CRANKSHAFT:
        return crankshaftMove(*this);
    default:
        // The step still scores and decides this empty change.
        std::perror("Unknown type of range\n");
        return Range();
    }
}

// Lays the fractions end to end and returns the kind whose stretch holds u. With 0.2 for two
// atoms, 0.3 for one atom and 0.1 for the nitrogen, u = 0.45 passes 0.2 but lies below 0.5, so one
// atom moves; u = 0.55 lies below 0.6 and gives the nitrogen move.
int RNAStructure::chooseLocalMoves()
{
    const double u = drawUniform();
    if (fractionOfTwoAtomsMoves > u)
        return MOVE_TWO_ATOMS;
    const double twoOrOneAtom = fractionOfTwoAtomsMoves + fractionOfOneAtomMoves;
    if (twoOrOneAtom > u)
        return MOVE_ONE_ATOM;
    double below = twoOrOneAtom + fractionOfNitrogenAtomMoves;
    if (below > u)
        return MOVE_NITROGEN;
    // The moves added to the four: each takes its fraction before the
    // fragment move, which takes the remainder.
    const struct {
        double fraction;
        int kind;
    } added[] = {
        {fractionOfRotateEndMoves, MOVE_ROTATE_END},
        {fractionOfPairPivotMoves, MOVE_PAIR_PIVOT},
        {fractionOfCrankshaftMoves, MOVE_CRANKSHAFT},
    };
    for (const auto& move : added) {
        below += move.fraction;
        if (move.fraction > 0.0 && below > u)
            return move.kind;
    }
    // The fragment fraction is not read here; it takes effect through the sum that
    // initFractionsOfMoves brings to 1.
    return MOVE_FRAGMENT;
}

// Metropolis-Hastings rule: the move is accepted with probability
// min(1, exp(-rise / temperature + logProposalRatio)). With a ratio of 0 (the
// symmetric moves) this is the Metropolis rule: a lower energy is accepted
// without a draw, and an unchanged energy at every temperature, 0 included.
int RNAStructure::makeDecision(double logProposalRatio)
{
    // A lower energy with a negative log ratio may still be rejected, so it goes through the draw
    // below and, if accepted, counts as a Metropolis acceptance.
    if (energyBefore > energy && logProposalRatio >= 0.0) {
        ++nAcceptedDownhill;
        return 1;
    }
    const double u = drawUniform();
    const double change = energyBefore - energy;
    // A rise from -10 to -8 at temperature 1 with ratio 0 gives exp(-2), about 0.135, so it passes
    // when u is at most that. The test for zero change avoids 0 / 0 at temperature 0, which would
    // give NaN and fail the comparison.
    const double p = std::exp((change == 0.0 ? 0.0 : change / temperature) + logProposalRatio);
    if (p >= u) {
        ++nAcceptedMetropolis;
        return 1;
    }
    return 0;
}

namespace {

// Calls step(current, confirmed) with both copies of every energy the
// structure keeps for the trial and the last confirmed state.
template <typename Step>
void forEachKeptEnergy(RNAStructure& s, Step step)
{
    // confirmMove and revertMove both walk this list, so an energy missing from it would be
    // neither confirmed nor restored.
    step(s.energy, s.energyBefore);
    step(s.basePairingEnergy, s.basePairingEnergyBefore);
    step(s.exVolumeEnergy, s.exVolumeEnergyBefore);
    step(s.radiusGyrationEnergy, s.radiusGyrationEnergyBefore);
    step(s.localGeomEnergy, s.localGeomEnergyBefore);
    step(s.helixStacking.energy, s.helixStacking.energyBefore);
}

}  // namespace

void RNAStructure::confirmMove(Range range)
{
    forEachKeptEnergy(*this, [](double& current, double& confirmed) { confirmed = current; });
    for (int i = range.first; i <= range.last; ++i) {
        nucleotide(i).confirm();
        unsavedNucleotides.mark(i);
    }
    // Comes after the nucleotides are confirmed: when no trial terms are pending, as after a move
    // that was not scored, the terms are computed from the confirmed positions.
    keepConfirmedEtaThetaEnergies(range);
    confirmedPairEnergies.forget(range.first, range.last, range.rigidFirst, range.rigidLast);
    confirmedPairEnergies.keepTrial();
    renewCarriedPairEnergies(range);
    fileConfirmedNitrogens(range);
    // The comparison is strict, so of equally good states the first one reached stays the best.
    if (energy < bestEnergy)
        saveBestStructure();
    ++nConfirmedMoves;
}

void RNAStructure::revertMove(Range range)
{
    forEachKeptEnergy(*this, [](double& current, double& confirmed) { current = confirmed; });
    for (int i = range.first; i <= range.last; ++i)
        nucleotide(i).turnBack();
    // Left set, this flag would make a later unscored confirmation store the eta-theta terms of
    // the rejected move.
    trialEtaThetaEnergiesPending = false;
    confirmedPairEnergies.dropTrial();
}

namespace {

// The nitrogen, one-atom, two-atom and fragment moves; the fractions of the
// moves added to them follow.
constexpr int N_BASIC_MOVE_FRACTIONS = 4;

// One of the move fractions, with the setting that may override it.
struct MoveFraction {
    const char* name;
    // A reference to the structure's own member, so rescaling through the array changes the
    // fractions that chooseLocalMoves reads.
    double& value;
    const std::optional<double>& userValue;

    bool givenByUser() const { return userValue.has_value(); }
};

}  // namespace

// Applies the user's fractions, then scales until all sum to 1, keeping the user's values
// unchanged where the others can make up the difference.
void RNAStructure::initFractionsOfMoves(const InputParam& param)
{
    // The four basic moves must stay first, because the listing at the end recognises them by
    // their place in the array.
    MoveFraction fractions[] = {
        {"FRACTION_OF_NITROGEN_ATOM_MOVES", fractionOfNitrogenAtomMoves, param.fractionOfNitrogenAtomMovesOverride},
        {"FRACTION_OF_ONE_ATOM_MOVES", fractionOfOneAtomMoves, param.fractionOfOneAtomMovesOverride},
        {"FRACTION_OF_TWO_ATOMS_MOVES", fractionOfTwoAtomsMoves, param.fractionOfTwoAtomsMovesOverride},
        {"FRACTION_OF_FRAGMENT_MOVES", fractionOfFragmentMoves, param.fractionOfFragmentMovesOverride},
        {"FRACTION_OF_ROTATE_END_MOVES", fractionOfRotateEndMoves, param.fractionOfRotateEndMovesOverride},
        {"FRACTION_OF_PAIR_MOVES", fractionOfPairPivotMoves, param.fractionOfPairPivotMovesOverride},
        {"FRACTION_OF_CRANKSHAFT_MOVES", fractionOfCrankshaftMoves, param.fractionOfCrankshaftMovesOverride},
    };
    for (MoveFraction& f : fractions) {
        if (f.givenByUser()) {
            f.value = *f.userValue;
            std::fprintf(stderr, "%s specified by the user: %lf\n", f.name, f.value);
        }
    }
    // Checked before summing, since a negative fraction could cancel a positive one and leave a
    // plausible sum.
    for (const MoveFraction& f : fractions)
        if (f.value < 0.0)
            fatal("%s provided by the user is negative: %lf, it should be positive\n", f.name, f.value);

    double sum = 0.0;
    double userSum = 0.0;
    double otherSum = 0.0;
    for (const MoveFraction& f : fractions) {
        sum += f.value;
        (f.givenByUser() ? userSum : otherSum) += f.value;
    }
    if (sum > 0.999 && sum < 1.001)
        return;
    // Guards the divisions below: in the last branch the unspecified fractions add up to 0, so
    // userSum is this same sum.
    if (sum < 1e-23)
        fatal("sum of fractions of all types of move is %lf, should be positive, exiting program...\n", sum);

    // The user's values alone exceed 1, so everything shrinks in proportion: 1.5 from the user and
    // 0.5 from the rest are all divided by 2.
    if (userSum > 1.0) {
        std::fprintf(stderr,
                     "sum of fractions of moves specified by user is greater than 1.0 (is: %lf), rescaling procedure "
                     "is applied\n",
                     userSum);
        for (MoveFraction& f : fractions)
            f.value /= sum;
    } else if (otherSum > 0.0) {
        std::fprintf(stderr, "fractions of moves not specified by user will be rescaled to constrain sum equal 1.0 \n");
        // With 0.4 from the user and 0.8 from the rest, the rest is scaled by 0.6 / 0.8 = 0.75 to
        // 0.6, and the user's 0.4 stays.
        const double scale = (1.0 - userSum) / otherSum;
        for (MoveFraction& f : fractions)
            if (!f.givenByUser())
                f.value *= scale;
    } else {
        // Nothing is left to absorb the difference, so the user's own values are scaled: a lone
        // 0.5 becomes 1.
        for (MoveFraction& f : fractions)
            f.value /= userSum;
    }

    std::fprintf(stderr, "fractions of moves after rescaling:\n");
    double newSum = 0.0;
    for (const MoveFraction& f : fractions) {
        // The four basic moves are always listed, the added ones when used.
        if (&f - fractions < N_BASIC_MOVE_FRACTIONS || f.value != 0.0)
            std::fprintf(stderr, "%s: %lf\n", f.name, f.value);
        newSum += f.value;
    }
    // Written so that a sum that is not a number fails too.
    if (!(newSum >= 0.999 && newSum <= 1.001))
        fatal("program was not able to process and rescale values of fraction of moves specified by the user, exiting "
              "program...\n");
}
