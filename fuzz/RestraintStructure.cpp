#include "RestraintStructure.h"

#include "FuzzInput.h"
#include "geometry/Arccos.h"

#include <cstdint>
#include <memory>

RNAStructureWithRestraints& restraintStructure()
{
    static std::unique_ptr<RNAStructureWithRestraints> structure;
    if (!structure) {
        enterFuzzWorkDir();
        initArccos();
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
