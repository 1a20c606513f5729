// Fuzz target: the arc-cosine table.
#include "FuzzInput.h"
#include "geometry/Arccos.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] { readArccosTable(path.c_str()); });
    return 0;
}
