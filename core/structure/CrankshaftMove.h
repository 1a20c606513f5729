#pragma once

#include "structure/Range.h"

class RNAStructure;

// Move kind 7: turns the backbone atoms strictly between two backbone atoms of
// one chain, 3 to CRANKSHAFT_MAX_SPAN atoms apart, rigidly about the axis
// through those two by a random angle within CRANKSHAFT_ANGLE times the
// temperature (at most pi) either way: a helix between two junctions turns
// as a whole while the chain on both sides stays. Bond lengths are kept; only
// the flat angles at the two axis atoms change. The proposal is symmetric.
Range crankshaftMove(RNAStructure& s);

constexpr int CRANKSHAFT_MAX_SPAN = 60;
constexpr double CRANKSHAFT_ANGLE = 0.5;
