#pragma once

#include "files/Tframe.h"

#include <string>
#include <vector>

// The frames of a trajectory file, read with the model library's trajectory
// reader and checked against the template: every frame must hold
// expectedPositions positions. A file that cannot be read, holds no complete
// frame, or holds a frame of another size ends the program with a message
// naming both files. A torn last frame (the file's last line has no line end:
// the run was stopped while writing it) is left out with a warning.
std::vector<Tframe> readTrajectoryFrames(const std::string& trajectoryFile, int expectedPositions,
                                         const std::string& templateFile);
