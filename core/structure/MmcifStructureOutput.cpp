/*
 * Hands one energy, then each atom with its saved rather than its trial position, to a writer that
 * is closed last.
 */
#include "structure/MmcifStructureOutput.h"

#include "files/MmcifWriter.h"
#include "structure/RNAStructure.h"

#include <algorithm>

void writeStructureToMmcif(const RNAStructure& structure, const std::string& path)
{
    MmcifWriter writer(path);
    writer.writeEnergy(std::min(structure.bestEnergy, structure.energy));
    for (const Atom* atom : structure.atoms)
        writer.add(*atom, atom->coordSaved);
    writer.close();
}
