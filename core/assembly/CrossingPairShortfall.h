#pragma once

#include "assembly/PlacedModel.h"

#include <utility>
#include <vector>

// The C4' atoms of a Watson-Crick pair lie 14.5 to 15.5 A apart in the
// coarse-grained training structures.
constexpr double PAIRED_C4_DISTANCE = 15.5;

// How far a model is from letting the crossing pairs (the pseudoknots of a
// bracket file) form, A: the sum over those pairs of how much farther apart
// their C4' atoms lie than in a Watson-Crick pair, plus a fixed cost for
// each clash of the model, so that a template that brings two loops together
// by running one stem through another does not count as closer.
double crossingPairShortfall(const PlacedModel& model, const std::vector<std::pair<int, int>>& crossingPairs);
