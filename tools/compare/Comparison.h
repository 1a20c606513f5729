#pragma once

#include "ResidueMatching.h"

#include "geometry/Point3D.h"

#include <cstdio>
#include <vector>

class CoarseGrainedStructure;

// A model against a reference over the residues they share: the
// root-mean-square deviations after optimal superposition, over the five
// pseudo-atoms of every shared residue and over its P atom only (each set
// superposed on its own), and how many of the reference's base pairs the
// model recovers.
class Comparison {
public:
    // Fewer than MIN_SHARED_RESIDUES shared residues end the program.
    static constexpr int MIN_SHARED_RESIDUES = 3;

    Comparison(CoarseGrainedStructure& model, CoarseGrainedStructure& reference, MatchRule rule);

    // The results as lines "key value", for a person and for a script.
    void print(std::FILE* out) const;

    int residuesCompared() const { return compared; }
    double rmsdAll() const { return rmsdAllAtoms; }
    double rmsdP() const { return rmsdPhosphates; }
    int pairsReference() const { return referencePairs; }
    int pairsModel() const { return modelPairs; }
    int pairsRecovered() const { return recoveredPairs; }

private:
    int modelResidues = 0;
    int referenceResidues = 0;
    int compared = 0;
    double rmsdAllAtoms = 0.0;
    double rmsdPhosphates = 0.0;
    int referencePairs = 0;
    int modelPairs = 0;
    int recoveredPairs = 0;
};
