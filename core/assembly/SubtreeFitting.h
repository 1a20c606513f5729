#pragma once

#include "assembly/PlacedModel.h"

// How a part of the model built in a group of its own joins the rest: the
// placed nucleotide before its first one and the unpaired nucleotides
// between them, and the same after its last one (-1: none placed). A chain
// break between them sets no reach.
struct SubtreeLink {
    int before = 0;
    int linkerBefore = 0;
    bool brokenBefore = false;
    int after = -1;
    int linkerAfter = 0;
    bool brokenAfter = false;
};

// Moves the part first ... last (group `part`) rigidly next to the group
// `into` and joins the groups. Tried: the 24 turns of a cube about the part's
// first P, that P set off from the C4' before it in 26 directions, as far as
// its linker spans with bonds of StrandPlacement::SHORTEST_STRAIGHT_BOND
// (12 A across a chain break). Kept: the fewest clashes, then the crossing
// pairs between the part and the group closest to forming (their C4' atoms
// beyond PAIRED_C4_DISTANCE, summed), then the least stretch of the linker
// after it, then the part's centre nearest the group's.
void fitSubtree(PlacedModel& model, int first, int last, int part, int into, const SubtreeLink& link);
