#pragma once

// What the tests read back from a run's files: the trajectory's frame headers.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The header of one trajectory frame.
struct FrameHeader {
    int frame = 0;
    int replica = 0;
    double energy = 0.0;
    double energyWithoutRestraints = 0.0;
    double temperature = 0.0;
};

// The frame headers of a trajectory file, in file order.
inline std::vector<FrameHeader> frameHeaders(const std::string& path)
{
    std::vector<FrameHeader> headers;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        FrameHeader h;
        std::string rest;
        if (words >> h.frame >> h.replica >> h.energy >> h.energyWithoutRestraints >> h.temperature && !(words >> rest))
            headers.push_back(h);
    }
    return headers;
}
