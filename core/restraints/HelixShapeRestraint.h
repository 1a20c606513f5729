#pragma once

#include "restraints/AtomRestraint.h"

#include <utility>
#include <vector>

// A distance across a stem of wanted pairs, kept within the range it spans in
// the A-form stems of the training structures: a slope restraint between two
// atoms that the stem holds at a set distance (see helixShapeRelations). It
// reports itself in one line.
class HelixShapeRestraint : public AtomRestraint {
public:
    using AtomRestraint::AtomRestraint;

    void showRestrDist() override;
};

// One distance a stem holds: between which nucleotides of its pairs (i, j)
// and (i + k, j - k), which atom of each (the same), and its range.
struct HelixShapeDistance {
    enum class Across { LowerToUpperPartner, UpperToLowerPartner, SameStrand };
    Across across;
    int steps;  // k
    const char* atomName;
    double minDist;
    double maxDist;
};

// The distances a stem holds, for k from 1 to 3.
const std::vector<HelixShapeDistance>& helixShapeDistances();
