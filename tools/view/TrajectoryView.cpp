#include "TrajectoryView.h"

#include "BasePairs.h"
#include "CoarseGrainedStructure.h"
#include "NativeReference.h"
#include "PseudoAtoms.h"

#include <numeric>

namespace {

void addNativeComparison(TrajectoryView& view, CoarseGrainedStructure& frame, const NativeReference& native,
                         std::vector<Point3D>::iterator framePositions)
{
    const std::vector<int>& matched = native.matching().inModel();
    const Superposition superposition(pseudoAtoms(frame, matched, false), native.matchedAtoms());
    const auto end = framePositions + CoarseGrainedStructure::ATOMS_PER_NUCLEOTIDE * frame.size();
    for (auto position = framePositions; position != end; ++position)
        *position = superposition.apply(*position);
    view.rmsd.push_back(superposition.rmsd());
    view.superpositions.push_back(superposition);
    view.nativePairsFormed.push_back(BasePairs(frame, matched).countShared(native.pairs()));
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
        const auto framePositions = view.positions.insert(view.positions.end(), frame.coords.begin(),
                                                          frame.coords.end());
        if (native)
            addNativeComparison(view, templateStructure, *native, framePositions);
    }
    return view;
}
