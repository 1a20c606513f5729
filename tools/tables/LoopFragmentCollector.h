#pragma once

#include "HelixStepStatistics.h"
#include "TrainingStructure.h"
#include "assembly/FragmentLibrary.h"
#include "assembly/SecondaryStructureLoops.h"

#include <array>
#include <string>
#include <vector>

// What models are assembled from: the loops of the training structures and
// the shapes of their bases. A structure's canonical pairs are sorted into
// bracket lines as the programs sort detected pairs; the nested pairs of the
// first line give its loops (hairpins, bulges and internal loops,
// multi-branch loops; the exterior loop is no fragment). A loop is kept when
// every nucleotide of it is usable and covalently linked to the next along
// its path, from its closing pair through its segments and branch pairs.
class LoopFragmentCollector {
public:
    // name: the structure's file name, for the fragments' sources.
    void collect(TrainingStructure& structure, const std::vector<int>& partner, const std::string& name);

    // The base shapes, the mean pair of each pair kind (over the first pairs
    // of the stacked steps), the mean of each stacked step, and the loops in
    // the order collected. Bases of every type are required.
    FragmentLibrary library(const HelixStepStatistics& steps) const;
    // Loops collected with that many segments.
    int numberOfLoops(int segments) const;
    int numberOfLoops() const { return static_cast<int>(loops.size()); }

private:
    void collectBaseShape(TrainingStructure& structure, int i);
    static bool isComplete(const TrainingStructure& structure, const Loop& loop);
    static LoopFragment fragmentOf(TrainingStructure& structure, const Loop& loop, const std::string& name);

    std::vector<LoopFragment> loops;
    std::array<BaseShape, 4> shapeSums{};
    std::array<long, 4> shapeCounts{};
};
