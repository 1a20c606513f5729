#pragma once

#include "structure/Range.h"

class RNAStructure;

// Move kind 4: turns the shorter side of a chain beyond a random backbone
// bond rigidly about that bond by a random angle, within ROTATE_END_ANGLE
// times the temperature (at most pi) either way: whole helices and domains
// swing about the junction that joins them to the rest. Bonds and flat angles
// keep their lengths and sizes; the proposal is symmetric.
Range rotateEnd(RNAStructure& s);

constexpr double ROTATE_END_ANGLE = 0.5;
