// Fuzz target: the sequence file of the simulator, built into a structure.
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
        structure.createFromSequence(path.c_str());
    });
    return 0;
}
