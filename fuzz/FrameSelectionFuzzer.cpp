// Fuzz target: the converter's frame selection arguments, one a line; the first byte is the number of
// frames read.
#include "FuzzInput.h"
#include "FrameSelection.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> arguments = {"Marlune_trafl2pdbs", "template.pdb", "run.trafl"};
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    readRefusable([&] {
        std::vector<int> frames(data[0]);
        parse_params_to_frames_to_convert(frames, argv.data(), static_cast<int>(argv.size()));
        extract_exten(argv.back());
        cutout_exten(argv.back());
    });
    return 0;
}
