// Fuzz target: the list of base-base tables with their scaling factors.
#include "FuzzInput.h"
#include "tables/Histograms3D_ReadAndStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { Histograms3D_ReadAndStore tables(path); });
}
