// Fuzz target: a table file of the 1-D histogram format.
#include "FuzzInput.h"
#include "tables/Histogram1D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { Histogram1D().initialize(path); });
}
