#pragma once

#include <string>
#include <vector>

// A residue of a hand-written PDB file: its name, chain letter, number and the
// names of its atoms, in file order.
struct PdbResidue {
    std::string resName;
    char chain = 'A';
    int resSeq = 1;
    std::vector<std::string> atomNames;
};

// The five coarse-grained atoms of a base letter: P, C4', then N9, C2, C6 for
// purines or N1, C2, C4 for pyrimidines.
PdbResidue coarseResidue(char base, char chain, int resSeq);

// Chains of coarse-grained residues, one word of base letters per chain,
// lettered A, B, ... (then a, b, ...), residues numbered from 1 in each.
std::vector<PdbResidue> coarseChains(const std::vector<std::string>& sequences);

// ATOM records of the residues in the simulator's layout, serials from 1,
// atoms 1.5 A apart along a line (only the reading is meant, not the
// geometry), then END.
std::string pdbText(const std::vector<PdbResidue>& residues);
