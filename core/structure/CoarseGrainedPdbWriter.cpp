/*
 * Writes all atoms in a first pass and their connections in a second, both stopping at
 * lastNucleotide so that the dummies stay out of the file.
 */
#include "structure/CoarseGrainedPdbWriter.h"

void writeChainsToPDB(OutputFile& file, Nucleotide_Base3Atoms* nucleotides, const std::vector<ChainRecord>& chains)
{
    for (const ChainRecord& chain : chains) {
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].writeToPDB(file.stream());
        file.print("TER   \n");
    }
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].addConnectsToPDB(file.stream());
    file.print("END   \n");
}
