// Fuzz target: the sequence file of the simulator, built into a structure.
#include "FuzzInput.h"
#include "structure/RNAStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { RNAStructure().createFromSequence(path); });
}
