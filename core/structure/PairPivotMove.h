#pragma once

#include "structure/Range.h"

class RNAStructure;

// Move kind 6: turns the side of a chain beyond one backbone bond between the
// two bases of a candidate pair (PairCandidates.h), choosing the angle among
// several tries with a bias towards closing the pair; forms, breaks and
// zips pairs. Sets the range's log proposal ratio.
Range pairPivotMove(RNAStructure& s);
