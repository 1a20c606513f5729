// Fuzz target: the base-pairing ellipsoid file.
#include "FuzzInput.h"
#include "tables/Ellipsoids_ReadAndStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] { Ellipsoids_ReadAndStore ellipsoids(path.c_str()); });
    return 0;
}
