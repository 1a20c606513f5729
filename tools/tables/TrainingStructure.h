#pragma once

#include "AllAtomResidue.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"

#include <string>
#include <vector>

// A model nucleotide of a training structure; it also gives the position of
// any atom in its local frame.
class TrainingNucleotide : public Nucleotide_Base3Atoms {
public:
    using Nucleotide::localFromGlobal;
};

// One experimental structure read with the programs' PDB reader and laid out
// as the simulator lays out a structure from a PDB file: every residue a
// model nucleotide, every chain followed by a dummy, neighbours linked, frames
// initialized. Beside each nucleotide it keeps the residue's heavy atoms and
// whether the residue is covalently bonded to the next one.
class TrainingStructure {
public:
    explicit TrainingStructure(const std::string& path);
    TrainingStructure(const TrainingStructure&) = delete;
    TrainingStructure& operator=(const TrainingStructure&) = delete;

    // Entries of the nucleotide array, dummies included.
    int size() const { return static_cast<int>(nucleotides.size()); }
    TrainingNucleotide& nucleotide(int i) { return nucleotides[i]; }
    const AllAtomResidue& residue(int i) const { return residues[i]; }
    // A residue of A, C, G or U with P, C4', the base nitrogen, C2 and C4/C6,
    // each named once.
    bool isUsable(int i) const { return usable[i]; }
    // Usable and bonded to the usable residue that follows it in its chain:
    // O3'(i) - P(i + 1) shorter than 2 A.
    bool isLinkedToNext(int i) const { return linked[i]; }
    int numberOfUsable() const;
    int numberOfResidues() const { return residueCount; }

private:
    void placeResidue(int i, const AllAtomResidue& atoms);
    void linkChain(int first, int last);

    std::vector<TrainingNucleotide> nucleotides;
    std::vector<AllAtomResidue> residues;
    std::vector<char> usable;
    std::vector<char> linked;
    int residueCount = 0;
};
