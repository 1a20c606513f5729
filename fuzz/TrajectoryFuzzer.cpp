// Fuzz target: the trajectory file.
#include "FuzzInput.h"
#include "files/TrajectoryReader.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size);
    readRefusable([&] {
        std::vector<Tframe> frames;
        read_trafl_wo_bonds(frames, path.c_str());
    });
    return 0;
}
