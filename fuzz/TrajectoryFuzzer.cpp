// Fuzz target: the trajectory file.
#include "FuzzInput.h"
#include "files/TrajectoryReader.h"

#include <vector>

// Gives the trajectory reader a new, empty frame vector for each input, so nothing carries over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzFileReader(data, size, [](const char* path) {
        std::vector<Tframe> frames;
        read_trafl_wo_bonds(frames, path);
    });
}
