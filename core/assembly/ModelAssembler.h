#pragma once

#include "assembly/AssemblyInput.h"
#include "assembly/FragmentLibrary.h"
#include "assembly/HelixBuilder.h"
#include "assembly/LoopFragmentPlacement.h"
#include "assembly/PlacedModel.h"
#include "assembly/SecondaryStructureLoops.h"
#include "assembly/StrandPlacement.h"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

// How one loop of the model was placed.
struct LoopRecord {
    int loop;                  // index in the loops of the structure
    bool templated = false;    // from a library loop; otherwise without a template
    bool broken = false;       // a chain break lies on its path
    LoopTemplate chosen;       // when templated
    int rank = 0;              // of the chosen template among the candidates, best first
    int candidates = 0;        // templates it was chosen from
};

// Assembles a coarse-grained model from a sequence and its nested pairs.
// The helices are built from the library's mean steps; each loop closed by a
// pair takes the library loop chosen for it (LoopFragmentPlacement), placed
// on its closing pair, so that its branch helices stand as in the structure
// it comes from. The exterior loop, loops that hold a chain break and loops
// of a kind the library lacks have no template: their branches are built
// apart and moved next to what is placed with the fewest clashes (fitSubtree), and
// their unpaired nucleotides are laid along straight or bent strands
// (StrandPlacement), which the Monte Carlo runs then relax. Where the
// bracket file gives crossing pairs, each multi-branch loop in turn may take
// one of its next-best templates instead, if that brings the crossing pairs
// closer to forming (crossingPairShortfall): a junction's template decides
// where its stems point, and with them whether their loops can meet (up to
// 300 nucleotides: each template tried is a new model). The same input gives
// the same model.
class ModelAssembler {
public:
    explicit ModelAssembler(const FragmentLibrary& library);

    PlacedModel assemble(const AssemblyInput& input);

    const std::vector<LoopRecord>& records() const { return placed; }
    // One line per loop closed by a pair: its nucleotides, segments and template.
    void printRecords(FILE* file) const;
    // The nucleotides, in increasing order, of each loop placed from a library
    // loop whose shape can be trusted: a hairpin of the very length that is a
    // tetraloop or has the very bases (closing pair included), or an internal
    // or multi-branch loop of the very segment lengths that shares most of its
    // bases (helix ends included) with the template.
    std::vector<std::vector<int>> trustedLoops() const;

private:
    PlacedModel build(const AssemblyInput& input);
    void chooseJunctionTemplates(const AssemblyInput& input);
    void placeLoop(PlacedModel& model, int index);
    void placeWithoutTemplate(PlacedModel& model, const Loop& loop);
    void placeSegments(PlacedModel& model, const Loop& loop, int group);
    void placeSegmentPart(PlacedModel& model, int first, int last, int before, int after, int group);
    bool holdsBreak(const PlacedModel& model, const Loop& loop) const;
    // Whether the template of a loop of the very segment lengths, with this many bases, can be trusted.
    bool isTrusted(const LoopRecord& record, int bases) const;

    const FragmentLibrary& library;
    HelixBuilder builder;
    StrandPlacement strands;
    LoopFragmentPlacement templates;
    std::vector<Loop> structureLoops;
    std::vector<LoopRecord> placed;
    bool crossingPairsTooLong = false;  // given, but not searched for: the model is too long
    bool searchingJunctions = false;    // crossing pairs choose the templates of multi-branch loops
    std::map<int, int> rankOf;  // loop index -> rank of its template among the candidates (default 0)
    int freeParts = 0;
};
