/*
 * Turns the raw frames of a trajectory into what the page draws. Each frame is placed in the
 * shared template structure to detect its pairs, then its positions are appended to the view and
 * moved there in place, onto the native or onto the previous frame. Pairs are found before the
 * move, which is rigid and keeps distances. The per-frame lists that are filled get one entry per
 * frame, so index k means the same frame in each.
 */
#include "TrajectoryView.h"

#include "BasePairs.h"
#include "CoarseGrainedStructure.h"
#include "NativeReference.h"
#include "PseudoAtoms.h"

#include <numeric>

namespace {

// The frame's positions carried by the superposition onto fixed.
void superpose(TrajectoryView& view, std::vector<Point3D>::iterator framePositions, std::size_t count,
               const Superposition& superposition)
{
    for (auto position = framePositions; position != framePositions + count; ++position)
        *position = superposition.apply(*position);
    view.superpositions.push_back(superposition);
}

void addNativeComparison(TrajectoryView& view, CoarseGrainedStructure& frame, const NativeReference& native,
                         std::vector<Point3D>::iterator framePositions)
{
    // The fit uses the matched nucleotides only, but the motion then carries the whole frame.
    const std::vector<int>& matched = native.matching().inModel();
    const Superposition superposition(pseudoAtoms(frame, matched, false), native.matchedAtoms());
    superpose(view, framePositions, CoarseGrainedStructure::ATOMS_PER_NUCLEOTIDE * frame.size(), superposition);
    view.rmsd.push_back(superposition.rmsd());
    // Both sides number nucleotides by their place in the matched list, so their pairs can be
    // compared directly.
    view.nativePairsFormed.push_back(BasePairs(frame, matched).countShared(native.pairs()));
}

// Onto the frame before it as shown; the first frame stays where it is.
void followPreviousFrame(TrajectoryView& view, std::vector<Point3D>::iterator framePositions, std::size_t count)
{
    const std::vector<Point3D> moving(framePositions, framePositions + count);
    const bool first = framePositions == view.positions.begin();
    // The frame before was already moved, so the motions build on each other. The first frame is
    // fitted onto itself, which leaves it in place and still records a motion for it.
    const std::vector<Point3D> fixed = first ? moving : std::vector<Point3D>(framePositions - count, framePositions);
    superpose(view, framePositions, count, Superposition(moving, fixed));
}

}  // namespace

TrajectoryView viewTrajectory(const std::string& fileName, const std::vector<Tframe>& frames,
                              CoarseGrainedStructure& templateStructure, const NativeReference* native)
{
    TrajectoryView view;
    view.fileName = fileName;
    view.nucleotides = templateStructure.size();
    std::vector<int> everyNucleotide(templateStructure.size());
    std::iota(everyNucleotide.begin(), everyNucleotide.end(), 0);
    view.positions.reserve(frames.size() * CoarseGrainedStructure::ATOMS_PER_NUCLEOTIDE * view.nucleotides);
    for (const Tframe& frame : frames) {
        templateStructure.placeFrame(frame.coords);
        view.energies.push_back(frame.energy);
        view.temperatures.push_back(frame.temperature);
        view.pairs.push_back(BasePairs(templateStructure, everyNucleotide).list());
        // insert returns the start of the new frame; the iterator is used up before the next
        // insertion could invalidate it.
        const auto framePositions = view.positions.insert(view.positions.end(), frame.coords.begin(),
                                                          frame.coords.end());
        if (native)
            addNativeComparison(view, templateStructure, *native, framePositions);
        else
            followPreviousFrame(view, framePositions, frame.coords.size());
    }
    return view;
}
