#pragma once

#include "assembly/FragmentLibrary.h"
#include "assembly/PlacedModel.h"
#include "assembly/SecondaryStructureLoops.h"

// Places base pairs and helices from the library's mean pairs and steps.
// Pairs and steps are fitted on their backbone and glycosidic atoms (P, C4'
// and N of both nucleotides), which purines and pyrimidines share, and take
// the bases of the model's sequence. A pair or step kind the library lacks
// (a pair that is not canonical) is taken from the most frequent one of the
// library with its bases changed.
class HelixBuilder {
public:
    explicit HelixBuilder(const FragmentLibrary& library);

    // The pair (k, l) as the library's mean pair of its kind, where it lies.
    void placePair(PlacedModel& model, int k, int l, int group) const;
    // The pair (k, l) as the mean pair of its kind fitted on two nucleotides
    // that stand where k and l should (a fragment's pair, say).
    void placePairOn(PlacedModel& model, int k, int l, const FragmentNucleotide& atK, const FragmentNucleotide& atL,
                     int group) const;
    // Every pair of the helix after its first (which is placed) from the steps.
    void growHelix(PlacedModel& model, const Helix& helix) const;
    // The count nucleotides that continue the strand of the placed, paired
    // nucleotide anchor (direction 1: towards 3', -1: towards 5') as if the
    // helix went on, each with a Watson-Crick partner of its own base that is
    // not kept: stacked on the helix end as single strands mostly are.
    std::vector<NucleotideAtoms> stackedStrand(const PlacedModel& model, int anchor, int count, int direction) const;

    // The atoms of a fragment nucleotide for a nucleotide of the model's type.
    NucleotideAtoms withType(const FragmentNucleotide& nucleotide, int baseType) const;
    // A nucleotide of that base type from the mean pairs, for unpaired nucleotides without a template.
    const FragmentNucleotide& nucleotideOfType(int baseType) const;

private:
    const std::vector<FragmentNucleotide>& pairOf(int k, int l, const PlacedModel& model) const;
    const std::vector<FragmentNucleotide>& stepOf(int step) const;

    const FragmentLibrary& library;
    int commonestPair = 0;
    int commonestStep = 0;
};

class Superposition;

// The backbone and glycosidic atoms (P, C4', N) of the nucleotides, in order.
std::vector<Point3D> fittingPoints(const std::vector<NucleotideAtoms>& nucleotides);
// The atoms carried by the superposition.
NucleotideAtoms movedBy(const Superposition& fit, const NucleotideAtoms& atoms);
