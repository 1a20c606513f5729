/*
 * Scores one wanted base pair as the weight times the sum of a pair-geometry term and a contact
 * shortfall, once for the current state and once for the confirmed one.
 */
#include "restraints/SecStrcRestraint.h"

#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "restraints/PairContactShortfall.h"

#include <cstdio>

// The zeros fill the range and mode of the base class. The nucleotides are not owned and are
// dereferenced unchecked, so both must be non-null and outlive the restraint.
SecStrcRestraint::SecStrcRestraint(int nuclIndex_1, Nucleotide_Base3Atoms* firstNucleotide, int nuclIndex_2,
                                   Nucleotide_Base3Atoms* secondNucleotide, double weight)
    : Restraint(0.0, 0.0, weight, 0, nuclIndex_1, nuclIndex_2), firstNucleotide(firstNucleotide),
      secondNucleotide(secondNucleotide)
{
}

double SecStrcRestraint::calcEnergyAfter()
{
    return weight * (firstNucleotide->calc_WW_AberranceEnergyAfter(secondNucleotide, 1) +
                     pairContactShortfall<StateCopy::Current>(*firstNucleotide, *secondNucleotide));
}

// Has to mirror calcEnergyAfter term by term, or the two would differ even where nothing moved.
double SecStrcRestraint::calcEnergyBefore()
{
    return weight * (firstNucleotide->calc_WW_AberranceEnergyBefore(secondNucleotide, 1) +
                     pairContactShortfall<StateCopy::Confirmed>(*firstNucleotide, *secondNucleotide));
}

void SecStrcRestraint::showRestrDist()
{
    std::fprintf(stderr, "---------SecondStrcRestraint----------\n");
    std::fprintf(stderr, "first  atom: chain: %c, nucl: %3d\n", firstNucleotide->atomN.chainId,
                 firstNucleotide->atomN.resSeq);
    std::fprintf(stderr, "second atom: chain: %c, nucl: %3d\n", secondNucleotide->atomN.chainId,
                 secondNucleotide->atomN.resSeq);
    std::fprintf(stderr, "current score: %.3lf\n", calcEnergyAfter());
    std::fprintf(stderr, "--------------------------------------\n");
}
