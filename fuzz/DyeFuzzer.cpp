// Fuzz target: the dye file.
#include "FuzzInput.h"
#include "RestraintStructure.h"

// Builds the shared structure before the first input, then reads each input's dyes onto it and
// clears them, so that no dye carries over.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    restraintStructure();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    RNAStructureWithRestraints& structure = restraintStructure();
    readRefusable([&] { structure.initDyeRestraints(path.c_str()); });
    forgetRestraints(structure);
    return 0;
}
