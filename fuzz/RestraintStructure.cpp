/*
 * Builds one structure on first use and lends it to each restraint reader, clearing what the
 * reader attached afterwards so that the next input starts without leftovers.
 */
#include "RestraintStructure.h"

#include "FuzzInput.h"

#include <memory>

namespace {

RNAStructureWithRestraints& restraintStructure()
{
    static std::unique_ptr<RNAStructureWithRestraints> structure;
    if (!structure) {
        // One chain a line; sizeof minus 1 leaves out the terminating null.
        const char sequence[] = "GGGCGAAAGCCCA\nGCUAGCUAAGC\n";
        const std::string path = writeFuzzInput(reinterpret_cast<const uint8_t*>(sequence), sizeof(sequence) - 1,
                                                "structure.seq");
        structure = std::make_unique<RNAStructureWithRestraints>();
        structure->createFromSequence(path.c_str());
    }
    return *structure;
}

void forgetRestraints(RNAStructureWithRestraints& structure)
{
    for (int i = 0; i < structure.numberOfNucleotides_with_dummies; ++i) {
        structure.nucleotide(i).restraints.clear();
        structure.nucleotide(i).dye.reset();
    }
}

}  // namespace

int fuzzRestraintReader(const uint8_t* data, size_t size, void (RNAStructureWithRestraints::*read)(const char*))
{
    RNAStructureWithRestraints& structure = restraintStructure();
    fuzzFileReader(data, size, [&](const char* path) { (structure.*read)(path); });
    // Reached after refused input too, since fuzzFileReader catches RefusedInput, so half-read
    // restraints are cleared as well.
    forgetRestraints(structure);
    return 0;
}
