// Fuzz target: the conformer library format (backbone conformers and base geometry).
#include "FuzzInput.h"
#include "tables/RNAConformers_ReadAndStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] { RNAConformers_ReadAndStore conformers(path.c_str(), 1 + static_cast<int>(size % 12), 1 + static_cast<int>(size % 7)); });
    return 0;
}
