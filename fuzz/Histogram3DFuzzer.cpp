// Fuzz target: a table file of the 3D histogram format.
#include "FuzzInput.h"
#include "tables/Histogram3D.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] {
        Histogram3D table;
        table.initialize(path.c_str());
    });
    return 0;
}
