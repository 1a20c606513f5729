// Fuzz target: the loop fragments of the starting-model assembly.
#include "FuzzInput.h"
#include "assembly/FragmentLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) { FragmentLibrary::read(path); });
}
