// Fuzz target: a PDB file, read and built into a structure as the simulator and the converter do (with
// position constraints for inputs of odd length).
#include "FuzzInput.h"
#include "geometry/Arccos.h"
#include "structure/RNAStructure.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzWorkDir();
    initArccos();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] {
        RNAStructure structure;
        structure.createFromPDB(path.c_str(), static_cast<int>(size % 2));
    });
    return 0;
}
