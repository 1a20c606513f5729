#pragma once

// The reader of trajectory files, with the limits of one file.

#include "files/Tframe.h"

#include <vector>

// A frame holds fewer than MAX_POINTS positions, a file fewer than MAX_FRAMES frames.
constexpr int MAX_POINTS = 90000;
constexpr int MAX_FRAMES = 150000;

// Reads every frame of a trajectory file into frames (replacing what it held)
// and returns their number. The first frame fixes the expected number of
// positions: a later frame with more keeps only that many, one with fewer keeps
// the positions it has (both are reported), so that a user of the frame can
// refuse it by its nAtoms.
int read_trafl_wo_bonds(std::vector<Tframe>& frames, const char* file_name);
