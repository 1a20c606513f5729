// Fuzz target: the base-pairing ellipsoid file.
#include "FuzzInput.h"
#include "tables/Ellipsoids_ReadAndStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { Ellipsoids_ReadAndStore ellipsoids(path); });
}
