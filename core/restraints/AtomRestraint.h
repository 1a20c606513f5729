#pragma once

#include "nucleotide/Atom.h"
#include "nucleotide/StateCopy.h"
#include "restraints/Restraint.h"

// A wanted range for the distance between two atoms. The atoms belong to the
// structure's nucleotides (the first to nucleotide nuclIndex_1, the second to
// nuclIndex_2) and outlive the restraint.
class AtomRestraint : public Restraint {
public:
    AtomRestraint(double minDist, double maxDist, int nuclIndex_1, int nuclIndex_2, Atom* firstAtom,
                  Atom* secondAtom, double weight, int restrsMode);

    void showRestrDist() override;
    double calcEnergyAfter() override { return score<StateCopy::Current>(); }
    double calcEnergyBefore() override { return score<StateCopy::Confirmed>(); }

    Atom* firstAtom;
    Atom* secondAtom;

protected:
    // The report of a restraint derived from a bracket structure, in one
    // line that starts with its label: both atoms, their distance, the wanted
    // range and the score.
    void showInOneLine(const char* label);

private:
    template <StateCopy S>
    double score() const
    {
        return calcFinal(positionOf<S>(*firstAtom).distance(positionOf<S>(*secondAtom)));
    }
};
