// Fuzz target: the list of base-base tables with their scaling factors.
#include "FuzzInput.h"
#include "tables/Histograms3D_ReadAndStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] { Histograms3D_ReadAndStore tables(path.c_str()); });
    return 0;
}
