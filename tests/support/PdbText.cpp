/*
 * Builds PDB text for tests from words of base letters: coarseChains turns each letter into a
 * residue through coarseResidue, and pdbText prints one fixed-width ATOM record per atom.
 */
#include "support/PdbText.h"

#include <cstdio>

PdbResidue coarseResidue(char base, char chain, int resSeq)
{
    // Any letter other than A and G gets the pyrimidine atoms.
    const bool purine = base == 'A' || base == 'G';
    return {std::string(1, base), chain, resSeq, {"P", "C4'", purine ? "N9" : "N1", "C2", purine ? "C6" : "C4"}};
}

std::vector<PdbResidue> coarseChains(const std::vector<std::string>& sequences)
{
    std::vector<PdbResidue> residues;
    for (std::size_t c = 0; c < sequences.size(); ++c) {
        // Chain 25 is Z, chain 26 is a and chain 51 is z, the last letter. An empty word adds no
        // residues but still uses up its letter.
        const char chain = static_cast<char>(c < 26 ? 'A' + c : 'a' + (c - 26));
        for (std::size_t k = 0; k < sequences[c].size(); ++k)
            residues.push_back(coarseResidue(sequences[c][k], chain, static_cast<int>(k) + 1));
    }
    return residues;
}

std::string pdbText(const std::vector<PdbResidue>& residues)
{
    std::string text;
    int serial = 0;
    for (const PdbResidue& residue : residues) {
        for (const std::string& name : residue.atomNames) {
            // Runs on across residues and chains, and also sets x below.
            ++serial;
            // Names of up to three characters start in column 14, as in PDB files.
            const std::string column = name.size() < 4 ? " " + name : name;
            // A record takes 67 characters with its line end. The widths are minimums: the columns
            // hold up to serial 6666, where x is 9999.000.
            char line[128];
            std::snprintf(line, sizeof(line), "ATOM  %5d %-4s %3s %c%4d    %8.3lf%8.3lf%8.3lf%6.2lf%6.2lf\n", serial,
                          column.c_str(), residue.resName.c_str(), residue.chain, residue.resSeq, 1.5 * serial, 0.0,
                          0.0, 1.0, 0.0);
            text += line;
        }
    }
    return text + "END   \n";
}
