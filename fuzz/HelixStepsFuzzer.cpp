// Fuzz target: the helix-step table.
#include "FuzzInput.h"
#include "tables/HelixStepTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { HelixStepTable table(path); });
}
