// Fuzz target: the arc-cosine table.
#include "FuzzInput.h"
#include "geometry/Arccos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { readArccosTable(path); });
}
