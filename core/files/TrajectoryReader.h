#pragma once

// The reader of trajectory files, with the limits of one file.

#include "files/Tframe.h"

#include <vector>

// A frame holds fewer than MAX_POINTS positions, a file fewer than MAX_FRAMES frames.
constexpr int MAX_POINTS = 90000;
constexpr int MAX_FRAMES = 150000;

// Reads every frame of a trajectory file into frames (replacing what it held)
// and returns their number. Every frame keeps the positions it has; a frame
// whose count differs from the first frame's is reported, so that a user of
// the frame can refuse it by its nAtoms. A torn last frame (its last line
// without a line end) is dropped with a warning. Numbers are read strictly.
int read_trafl_wo_bonds(std::vector<Tframe>& frames, const char* file_name);
