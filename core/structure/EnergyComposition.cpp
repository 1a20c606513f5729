/*
 * Each pass leaves its result in a member, and the total is then summed afresh from those members.
 * The total forms score the whole structure, while the partial forms rescore what a move of the
 * given range touched. Partial sphere, helix and local geometry terms start from their confirmed
 * energies, so these must be up to date before a move is scored. The report prints stored energies
 * but recomputes the finer breakdowns from current positions.
 */
#include "structure/RNAStructure.h"

#include <cstdio>

// The energy of the structure: local geometry, excluded volume, base-base and
// helix stacking terms for one chain (basic), plus the limiting sphere for
// several chains (extended). The excluded-volume pass must run before the
// base-base pass, which reads the contact lists that it fills.

double RNAStructure::calcTotalBasicChainEnergy()
{
    calcTotalLocalGeomEnergy();
    calcTotalExVolumeEnergy();
    calcTotalBasePairingEnergy();
    helixStacking.total(*this);
    energy = localGeomEnergy + basePairingEnergy + exVolumeEnergy + helixStacking.energy;
    return energy;
}

void RNAStructure::calcPartialBasicChainEnergy(Range range)
{
    calcPartialLocalGeomEnergy(range);
    calcPartialExVolumeEnergy(range);
    // Takes no range: the stretch is already reflected in the contact lists just filled.
    calcPartialBasePairingEnergy();
    // Also reads the before and after contact lists, so it too must follow the excluded-volume
    // pass.
    helixStacking.partial(*this, range);
    energy = localGeomEnergy + basePairingEnergy + exVolumeEnergy + helixStacking.energy;
}

double RNAStructure::calcTotalExtendedChainEnergy()
{
    calcTotalLocalGeomEnergy();
    calcTotalExVolumeEnergy();
    calcTotalBasePairingEnergy();
    helixStacking.total(*this);
    calcTotalRadiusGyrationEnergy();
    energy = localGeomEnergy + basePairingEnergy + exVolumeEnergy + helixStacking.energy + radiusGyrationEnergy;
    return energy;
}

void RNAStructure::calcPartialExtendedChainEnergy(Range range)
{
    calcPartialLocalGeomEnergy(range);
    calcPartialExVolumeEnergy(range);
    calcPartialBasePairingEnergy();
    helixStacking.partial(*this, range);
    // Needs a range that covers every moved atom, base N included; an atom left out would keep its
    // old penalty in the sum.
    calcPartialRadiusGyrationEnergy(range);
    energy = localGeomEnergy + basePairingEnergy + exVolumeEnergy + helixStacking.energy + radiusGyrationEnergy;
}

void RNAStructure::showEnergyDetails()
{
    std::fprintf(stderr, "==================================\n");
    std::fprintf(stderr, "Write number: %d\n\n", frameNumber);
    std::fprintf(stderr, "Temperature: %lf\n\n", temperature);
    std::fprintf(stderr, "Total energy of system %lf\nwhere:\n", energy);
    std::fprintf(stderr, "\tBase-Base interactions energy %8.3lf\n\twhere:", basePairingEnergy);
    std::fprintf(stderr, "  short stacking energy %8.3lf \n\n", calcTotalShortStackingEnergy());
    if (helixStacking.active())
        std::fprintf(stderr, "\tHelix stacking energy %8.3lf\n\n", helixStacking.energy);
    std::fprintf(stderr, "\tBase-Backbone interact. energy %8.3lf\n\n", exVolumeEnergy);
    std::fprintf(stderr, "\tLocal geometry energy %lf\n\twhere:\n", localGeomEnergy);
    // Recomputed from current positions, which also refreshes the cached bond lengths and angles.
    // Position constraints are left out, so with constraints the five lines need not add up to the
    // local geometry energy above.
    const LocalGeomBreakdown sums = calcLocalGeomBreakdown();
    std::fprintf(stderr, "\t\tbonds (distance)  C4'-P  energy: %8.3lf\n", sums.bondsC4P);
    std::fprintf(stderr, "\t\tbonds (distance)  P-C4'  energy: %8.3lf\n", sums.bondsPC4);
    std::fprintf(stderr, "\t\tflat angles   C4'-P-C4'  energy: %8.3lf\n", sums.anglesAtP);
    std::fprintf(stderr, "\t\tflat angles    P-C4'-P   energy: %8.3lf\n", sums.anglesAtC4);
    std::fprintf(stderr, "\t\ttors. eta vs tors. theta energy: %8.3lf\n", sums.etaTheta);
    if (numberOfChains >= 2)
        std::fprintf(stderr, "\n\tlimit. sphere exceed penalty: %8.3lf\n", radiusGyrationEnergy);
}
