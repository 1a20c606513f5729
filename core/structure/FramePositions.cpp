#include "structure/RNAStructure.h"

// A frame holds no position for the dummies: each follows its chain's last
// nucleotide, so that the last nucleotide's frame belongs to this frame.
void RNAStructure::placeFramePositions(const std::vector<Point3D>& positions)
{
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        atoms[i]->coordSaved = positions[i];
        atoms[i]->coord = positions[i];
    }
    for (const ChainRecord& chain : chains)
        placeDummyAfterPDBChain(chain);
    for (const ChainRecord& chain : chains)
        for (int j = chain.firstNucleotide; j <= chain.lastNucleotide; ++j)
            nucleotides[j].initialize();
}
