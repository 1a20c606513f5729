#pragma once

#include "nucleotide/Nucleotide_Base3Atoms.h"

// How the nucleotides of a sequence are named in the programs' files: chain
// letters, base letters, and the PDB fields of the written pseudo-atoms.

// Chains 1 to 26 are named A to Z, chains 27 to 52 a to z (position counted from 0).
char chainLetter(int position);

// A = 0, C = 1, G = 2, U = 3 in either case; -1 for any other character.
int baseTypeOfLetter(char letter);

// A and G; their glycosidic nitrogen is N9, that of C and U N1.
bool isPurine(int baseType);

// The PDB fields of real nucleotide g (counted from 0 over all chains),
// residue resSeq of chain chainId: names, residue name, chain, number, and
// the serials 5g + 1 to 5g + 5 of the written pseudo-atoms.
void labelNucleotide(Nucleotide_Base3Atoms& nucl, char chainId, int resSeq, int g);
