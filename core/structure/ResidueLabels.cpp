/*
 * Derives the chain letters, base codes and PDB fields of nucleotides from their position and base
 * type, keeping no state of its own. labelNucleotide needs baseType set beforehand, because the
 * residue name and two of the atom names follow from it.
 */
#include "structure/ResidueLabels.h"

namespace {

void labelAtom(Atom& atom, const char* name, const char* resName, char chainId, int resSeq)
{
    atom.setName(name);
    atom.setResName(resName);
    atom.chainId = chainId;
    atom.resSeq = resSeq;
}

void numberAtom(Atom& atom, int serial)
{
    atom.serial = serial;
    atom.occupancy = 1.0;
    atom.bFactor = 0.0;
}

}  // namespace

// The position must lie in 0 to 51; 27, for instance, gives 'a' + 27 - 26 = 'b'.
char chainLetter(int position) { return static_cast<char>(position < 26 ? 'A' + position : 'a' + position - 26); }

bool isPurine(int baseType) { return baseType == 0 || baseType == 2; }

int baseTypeOfLetter(char letter)
{
    switch (letter) {
    case 'A': case 'a': return 0;
    case 'C': case 'c': return 1;
    case 'G': case 'g': return 2;
    case 'U': case 'u': return 3;
    default: return -1;
    }
}

void labelNucleotide(Nucleotide_Base3Atoms& nucl, char chainId, int resSeq, int g)
{
    const char resName[4] = {' ', ' ', v_baseType2fastaName[nucl.baseType], '\0'};
    const bool purine = isPurine(nucl.baseType);
    labelAtom(nucl.atomP, " P  ", resName, chainId, resSeq);
    labelAtom(nucl.atomC4, " C4'", resName, chainId, resSeq);
    labelAtom(nucl.atomN, purine ? " N9 " : " N1 ", resName, chainId, resSeq);
    labelAtom(nucl.atomC2, " C2 ", resName, chainId, resSeq);
    labelAtom(nucl.atomC46, purine ? " C6 " : " C4 ", resName, chainId, resSeq);
    labelAtom(nucl.atomMB, "MB", resName, chainId, resSeq);
    // atomMB is named above but gets no serial, which keeps the numbers contiguous: nucleotide g =
    // 2 takes 11 to 15.
    Atom* written[] = {&nucl.atomP, &nucl.atomC4, &nucl.atomN, &nucl.atomC2, &nucl.atomC46};
    for (int a = 0; a < 5; ++a)
        numberAtom(*written[a], 5 * g + a + 1);
}
