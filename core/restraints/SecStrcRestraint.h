#pragma once

#include "restraints/Restraint.h"

class Nucleotide_Base3Atoms;

// A wanted Watson-Crick pair of two nucleotides, scored by how far the pair's
// geometry lies from that of a Watson-Crick pair (four atom distances) and
// from a contact by the pairing ellipsoids (PairContactShortfall). The range
// and the mode of a distance restraint play no part in it.
class SecStrcRestraint : public Restraint {
public:
    SecStrcRestraint(int nuclIndex_1, Nucleotide_Base3Atoms* firstNucleotide, int nuclIndex_2,
                     Nucleotide_Base3Atoms* secondNucleotide, double weight);

    void showRestrDist() override;
    double calcEnergyAfter() override;
    double calcEnergyBefore() override;

    Nucleotide_Base3Atoms* firstNucleotide;
    Nucleotide_Base3Atoms* secondNucleotide;
};
