// Fuzz target: the secondary-structure restraint file in bracket notation, read and mapped onto a structure.
#include "FuzzInput.h"
#include "RestraintStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzRestraintReader(data, size, &RNAStructureWithRestraints::initSecondStrcRestraints);
}
