/*
 * Adds the restraint energy to the plain structure's energy by wrapping the base class's set-up,
 * move and energy methods. A trial update replaces the moved stretch's confirmed share of the
 * confirmed total by its current score. confirmMove then makes the trial total the confirmed one,
 * while revertMove drops it. The sums and the distance report share one traversal, which decides
 * which of a relation's two stored copies counts.
 */
#include "restraints/RNAStructureWithRestraints.h"

#include <cstdio>

// Set-up in the order of the plain structure, with the weights of the
// secondary-structure and helix-shape restraints taken after the user's
// weights and the restraint files read once the move fractions are set; the
// energy computed afterwards includes the restraints.
void RNAStructureWithRestraints::initializeChain(InputParam param)
{
    initializeChainModel(param);
    secondStrcWeight = param.secondStrcRestraintsWeight.value_or(1.0);
    helixShapeWeight = param.helixShapeRestraintsWeight.value_or(0.0);
    coaxialStackingWeight = param.coaxialStackingWeight.value_or(0.0);
    loopShapeWeight = param.loopShapeRestraintsWeight.value_or(0.0);
    initFractionsOfMoves(param);
    if (param.restraintsFileName)
        initDistanceRestraints(param.restraintsFileName);
    // A secondary-structure file takes precedence: pairs are predicted only when none is given.
    if (param.secondStrcFileName)
        initSecondStrcRestraints(param.secondStrcFileName);
    else if (param.predictedPairs != PredictedPairs::None)
        restrainPredictedSecondStrc(param.predictedPairs, param.replicaIndex == 0);
    if (param.dyeRestraintsFileName)
        initDyeRestraints(param.dyeRestraintsFileName);
    // Assembled needs pairs from a file; AssembledAlsoFromPrediction goes ahead without one.
    const bool assemble = param.initialStructure == InitialStructure::AssembledAlsoFromPrediction ||
                          (param.initialStructure == InitialStructure::Assembled && param.secondStrcFileName);
    // The assembly needs the wanted pairs, so it follows the readers above; it precedes the report
    // and the first energy so that both see the assembled coordinates.
    if (assemble) {
        if (param.inputIsPDB) {
            if (param.replicaIndex == 0)
                std::fprintf(stderr, "warning: INITIAL_STRUCTURE is for runs from a sequence; the run "
                                     "starts from %s\n", param.inputFileName);
        } else {
            startFromAssembledModel(param.replicaIndex == 0, param.secondStrcFileName != nullptr);
        }
    }
    checkRestraintsDist();
    initializeChainEnergyAndOutput(param);
    // Replicas predict alike; the first writes the run's file.
    if (param.replicaIndex == 0)
        writePredictedSecondStrc();
}

// The frame's second energy leaves out the restraint energy saved with the
// best structure.
void RNAStructureWithRestraints::writeRNAStructure()
{
    settleBestStructure();
    writeTrajectoryFrame(bestRestraintsEnergy);
}

void RNAStructureWithRestraints::saveBestStructure()
{
    RNAStructure::saveBestStructure();
    bestRestraintsEnergy = restraintsEnergy;
}

void RNAStructureWithRestraints::terminateTasks()
{
    RNAStructure::terminateTasks();
    checkRestraintsDist();
}

void RNAStructureWithRestraints::revertMove(Range range)
{
    restraintsEnergy = restraintsEnergyBefore;
    RNAStructure::revertMove(range);
}

// The trial total becomes the base from which calcRestraintsEnergy works out the next move.
void RNAStructureWithRestraints::confirmMove(Range range)
{
    restraintsEnergyBefore = restraintsEnergy;
    RNAStructure::confirmMove(range);
}

double RNAStructureWithRestraints::calcTotalBasicChainEnergy()
{
    RNAStructure::calcTotalBasicChainEnergy();
    calcTotalRestraintsEnergy();
    energy += restraintsEnergy;
    return energy;
}

// Only the restraint sum is updated incrementally; the full restraintsEnergy, not its change, is
// added to the energy that the base call leaves.
void RNAStructureWithRestraints::calcPartialBasicChainEnergy(Range range)
{
    RNAStructure::calcPartialBasicChainEnergy(range);
    calcRestraintsEnergy(range);
    energy += restraintsEnergy;
}

double RNAStructureWithRestraints::calcTotalExtendedChainEnergy()
{
    RNAStructure::calcTotalExtendedChainEnergy();
    calcTotalRestraintsEnergy();
    energy += restraintsEnergy;
    return energy;
}

void RNAStructureWithRestraints::calcPartialExtendedChainEnergy(Range range)
{
    RNAStructure::calcPartialExtendedChainEnergy(range);
    calcRestraintsEnergy(range);
    energy += restraintsEnergy;
}

void RNAStructureWithRestraints::showEnergyDetails()
{
    RNAStructure::showEnergyDetails();
    std::fprintf(stderr, "\tdist. restrs. and SS energy: %8.3lf\n", restraintsEnergy);
}

// Both ends of the stretch are included. Over 3..6, a relation 4-5 counts through the copy at 4
// only, and a relation 4-9 through the copy at 4 because 9 lies outside. A restraint whose two
// indices are equal would not count within the stretch.
template <typename Visit>
void RNAStructureWithRestraints::forEachCountedRestraint(int first, int last, Visit visit)
{
    for (int i = first; i <= last; ++i) {
        for (const std::unique_ptr<Restraint>& restraint : nucleotides[i].restraints) {
            const int partner = restraint->nuclIndex_2;
            if (partner < first || partner > last || restraint->nuclIndex_1 < partner)
                visit(*restraint);
        }
    }
}

template <StateCopy S>
double RNAStructureWithRestraints::restraintsSum(Range range)
{
    double sum = 0.0;
    forEachCountedRestraint(range.first, range.last, [&sum](Restraint& restraint) {
        sum += S == StateCopy::Current ? restraint.calcEnergyAfter() : restraint.calcEnergyBefore();
    });
    return sum;
}

// Over the whole array no partner lies outside, so each relation counts
// through the copy held by its lower index; dummies hold no restraints.
Range RNAStructureWithRestraints::wholeArray() const
{
    Range range;
    range.first = range.pairFirst = 0;
    range.last = range.pairLast = numberOfNucleotides_with_dummies - 1;
    return range;
}

double RNAStructureWithRestraints::calcRestraintsEnergyBefore(Range range)
{
    return restraintsSum<StateCopy::Confirmed>(range);
}

double RNAStructureWithRestraints::calcRestraintsEnergyAfter(Range range)
{
    return restraintsSum<StateCopy::Current>(range);
}

// Works from the confirmed total, so repeated trials do not accumulate: with 10 confirmed, of
// which the stretch held 4 and now scores 6, the result is 10 - 4 + 6 = 12. The range must cover
// every nucleotide that moved, since a relation with both ends outside it keeps its old share.
void RNAStructureWithRestraints::calcRestraintsEnergy(Range range)
{
    const double before = calcRestraintsEnergyBefore(range);
    restraintsEnergy = restraintsEnergyBefore - before + calcRestraintsEnergyAfter(range);
}

// Sums afresh without using the confirmed total, and leaves restraintsEnergyBefore as it was; that
// follows with confirmMove.
void RNAStructureWithRestraints::calcTotalRestraintsEnergy()
{
    restraintsEnergy = restraintsSum<StateCopy::Current>(wholeArray());
}

void RNAStructureWithRestraints::checkRestraintsDist()
{
    const Range whole = wholeArray();
    forEachCountedRestraint(whole.first, whole.last, [](Restraint& restraint) { restraint.showRestrDist(); });
}

// The two objects must have swapped indices and score alike, because which copy counts depends on
// the stretch. Reading nuclIndex_1 in the same statement as std::move works because the move is
// only a cast until push_back takes the pointer.
void RNAStructureWithRestraints::addRelation(std::unique_ptr<Restraint> forward, std::unique_ptr<Restraint> mirror)
{
    nucleotides[forward->nuclIndex_1].restraints.push_back(std::move(forward));
    nucleotides[mirror->nuclIndex_1].restraints.push_back(std::move(mirror));
}
