// Fuzz target: a PDB file, read and built into a structure as the simulator and the converter do (with
// position constraints for inputs of odd length).
#include "FuzzInput.h"
#include "structure/RNAStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [size](const char* path) {
        RNAStructure().createFromPDB(path, static_cast<int>(size % 2));
    });
}
