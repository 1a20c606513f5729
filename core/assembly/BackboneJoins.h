#pragma once

#include "assembly/PlacedModel.h"

// Where pieces of different origin meet (a loop fragment and the pair it was
// fitted on, two pairs fitted apart), a bond can come out a little short or
// long. Every P whose bond to the C4' before it or to its own C4' lies
// outside [SHORTEST_BOND, LONGEST_BOND] moves to the nearest point at which
// both bonds lie inside (between the two C4' atoms when they lie too far
// apart for that).
constexpr double SHORTEST_BOND = 2.6;
constexpr double LONGEST_BOND = 4.3;

void repairBackboneJoins(PlacedModel& model);
