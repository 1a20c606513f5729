#pragma once

#include "files/Tframe.h"

#include <string>
#include <vector>

// Every frame of one or more trajectories of the same system, in the order
// of the files and of the frames in each file, with where each came from.
class TrajectoryFrames {
public:
    // Each frame must hold atomsPerFrame positions (those of the template);
    // a frame that does not, or an input without any frame, ends the program
    // with a message naming the file and the frame.
    TrajectoryFrames(const std::vector<std::string>& files, int atomsPerFrame, const std::string& templateFile);

    int size() const { return static_cast<int>(frames.size()); }
    const Tframe& frame(int i) const { return frames[i]; }
    const std::string& fileOf(int i) const { return files[origins[i].file]; }
    // The frame's number in its own file, counted from 1.
    int numberInFile(int i) const { return origins[i].number; }
    // The frame of lowest energy (the first of equal ones).
    int lowestEnergyFrame() const;

private:
    struct Origin {
        int file;
        int number;
    };

    std::vector<std::string> files;
    std::vector<Tframe> frames;
    std::vector<Origin> origins;
};
