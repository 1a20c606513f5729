// Fuzz target: a table file of the 3-D histogram format.
#include "FuzzInput.h"
#include "tables/Histogram3D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { Histogram3D().initialize(path); });
}
