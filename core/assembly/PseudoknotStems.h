#pragma once

#include "assembly/AssemblyInput.h"
#include "assembly/HelixBuilder.h"
#include "assembly/PlacedModel.h"
#include "assembly/SecondaryStructureLoops.h"

#include <utility>
#include <vector>

// A stem of crossing pairs that closes an H-type pseudoknot, and the nested
// pair it stacks on: the closing pair of the hairpin loop that holds one of
// its strands.
struct PseudoknotStem {
    std::vector<std::pair<int, int>> pairs;  // crossing pairs (5' nucleotide, partner), the stacked one first
    int onFirst = -1;                        // the hairpin's closing pair (5' nucleotide)
    int onSecond = -1;                       // and its partner
};

// The stems of the crossing pairs, each a run of pairs stacked as a helix (a
// bulge of one nucleotide allowed), that close H-type pseudoknots: one
// strand in the hairpin loop of a helix of nested pairs, the other among the
// unpaired nucleotides right after that helix (or, mirrored, right before
// it), with no chain break between. The two stems of such a pseudoknot stack
// on each other as one helix in real RNAs.
std::vector<PseudoknotStem> hTypeStems(const AssemblyInput& input, const std::vector<Loop>& loops);

// Places each stem's pairs as the helix of its hairpin's closing pair (p, q)
// would go on: its innermost pair (a, b) as the step from (p, q) to (b, a),
// the next pair as the step from (b, a), and so on outwards.
void stackPseudoknotStems(PlacedModel& model, const std::vector<PseudoknotStem>& stems, const HelixBuilder& builder);

// The runs of nucleotides in neither a nested pair nor a stem, within one
// chain, next to a stem nucleotide: those to lay again once the stems stand.
std::vector<std::pair<int, int>> runsBesideStems(const AssemblyInput& input, const std::vector<PseudoknotStem>& stems);
