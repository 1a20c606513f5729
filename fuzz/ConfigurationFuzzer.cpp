// Fuzz target: the configuration file of the simulator.
#include "FuzzInput.h"
#include "ConfigFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] {
        RunSettings run;
        InputParam param;
        readConfigFile(path.c_str(), run, &param);
    });
    return 0;
}
