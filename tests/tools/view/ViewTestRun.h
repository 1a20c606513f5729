#pragma once

#include "tools/compare/CoarseGrainedPdb.h"

#include <string>
#include <vector>

// A trajectory file of the given frames, as the simulator writes it: a header
// "number replica energy energy temperature" and one line of positions per frame.
std::string trajectoryText(const std::vector<std::vector<PlacedResidue>>& frames);

// The hairpin GGGAAUCCC with its three pairs, and the same chain unpaired.
std::vector<PlacedResidue> pairedHairpin();
std::vector<PlacedResidue> openHairpin();
