// Fuzz target: the distance-restraint file.
#include "FuzzInput.h"
#include "RestraintStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzRestraintReader(data, size, &RNAStructureWithRestraints::initDistanceRestraints);
}
