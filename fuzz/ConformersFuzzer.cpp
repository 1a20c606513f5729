// Fuzz target: the conformer library format (backbone conformers and base geometry), with bin counts
// that vary with the input's length.
#include "FuzzInput.h"
#include "tables/RNAConformers_ReadAndStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [size](const char* path) {
        RNAConformers_ReadAndStore conformers(path, 1 + static_cast<int>(size % 12), 1 + static_cast<int>(size % 7));
    });
}
