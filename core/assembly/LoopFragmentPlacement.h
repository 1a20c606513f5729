#pragma once

#include "assembly/FragmentLibrary.h"
#include "assembly/HelixBuilder.h"
#include "assembly/PlacedModel.h"
#include "assembly/SecondaryStructureLoops.h"
#include "assembly/StrandPlacement.h"

// A library loop laid onto a loop of the model. The path of a loop is a
// cycle of units, each a segment and the helix end after it (the closing
// pair the last), so a loop of the library can be read from any of its units
// on: a multi-branch loop fits as well with another of its helices taken for
// the closing one. Unit s of the model's loop takes unit (s + rotation) mod
// units of the fragment.
struct LoopTemplate {
    int fragment = -1;
    int rotation = 0;
    int lengthDistance = 0;  // sum of the differences of the segments' lengths
    int clashes = 0;         // of the loop and its stems with what is placed
    int identical = 0;       // bases the loop and the fragment share where they match
};

// Chooses a library loop for a loop of the model and places it: the fragment
// is superposed on the placed closing pair, the segments take its unpaired
// nucleotides (spread along its strand where the lengths differ), the branch
// pairs its branch pairs, and the helices grow from them.
class LoopFragmentPlacement {
public:
    LoopFragmentPlacement(const FragmentLibrary& library, const HelixBuilder& builder,
                          const StrandPlacement& strands);

    // Whether the library holds loops of as many segments.
    bool hasCandidates(const Loop& loop) const;
    // The templates, best first: closest segment lengths, then the fewest
    // clashes of the loop and its stems with what is placed, then the most
    // identical bases, then the first in the library. At least `wanted` of
    // them where the library holds as many, and every one as close in length
    // as the last. The loop's closing pair is placed.
    std::vector<LoopTemplate> candidates(const PlacedModel& model, const Loop& loop, size_t wanted) const;
    // The loop's segments, branch pairs and branch helices from the template.
    void place(PlacedModel& model, const Loop& loop, const LoopTemplate& chosen) const;

private:
    int lengthDistance(const Loop& loop, const LoopFragment& fragment, int rotation) const;
    int identicalBases(const PlacedModel& model, const Loop& loop, const LoopTemplate& candidate) const;
    int clashesOf(const PlacedModel& model, const Loop& loop, const LoopTemplate& candidate) const;
    void placeSegment(PlacedModel& model, const Segment& segment, const LoopFragment& fragment, int unit,
                      const Superposition& fit, int group) const;

    const FragmentLibrary& library;
    const HelixBuilder& builder;
    const StrandPlacement& strands;
};
