#pragma once

#include "CanonicalPairDetector.h"
#include "TrainingStructure.h"

#include <vector>

// The canonical partner (by hydrogen-bond geometry) of every entry of a
// structure, or -1; a base with two candidates keeps the first in index order.
std::vector<int> detectCanonicalPartners(TrainingStructure& structure, const CanonicalPairDetector& detector);
