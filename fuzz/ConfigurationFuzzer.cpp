// Fuzz target: the configuration file of the simulator.
#include "FuzzInput.h"
#include "ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) {
        RunSettings run;
        InputParam param;
        readConfigFile(path, run, &param);
    });
}
