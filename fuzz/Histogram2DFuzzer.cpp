// Fuzz target: a table file of the 2-D histogram format.
#include "FuzzInput.h"
#include "tables/Histogram2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { Histogram2D().initialize(path); });
}
