#pragma once

#include <string>
#include <vector>

class CoarseGrainedStructure;
class NativeReference;
struct AllAtomFrame;
struct TrajectoryView;

// Everything a page shows of a run, as one JSON object for the page's script.
// Positions are stored compactly: as 16-bit steps from an origin, the step
// small enough for the largest distance from the origin (0.001 A at least),
// in base64; pairs as 16-bit nucleotide positions in base64 too.
struct RunData {
    const std::string& templateFile;
    const CoarseGrainedStructure& templateStructure;
    const std::vector<TrajectoryView>& trajectories;
    const NativeReference* native;  // null without one
    const std::vector<AllAtomFrame>& allAtomFrames;
};

std::string runDataJson(const RunData& run);
