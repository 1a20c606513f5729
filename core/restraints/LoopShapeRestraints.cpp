#include "restraints/LoopShapeRestraint.h"
#include "restraints/RNAStructureWithRestraints.h"

#include <algorithm>
#include <array>

namespace {

// How far a distance of the loop may move from its start before it costs (A).
constexpr double LOOP_SHAPE_TOLERANCE = 1.5;

std::array<Atom*, 3> shapeAtomsOf(Nucleotide_Base3Atoms& n) { return {&n.atomC4, &n.atomN, &n.atomC2}; }

}  // namespace

void RNAStructureWithRestraints::restrainLoopShapes(const std::vector<std::vector<int>>& loops, double weight)
{
    // The distances between the shape atoms of nucleotides a and b, each within the tolerance of its present value.
    const auto holdDistances = [this, weight](int a, int b) {
        for (Atom* atomA : shapeAtomsOf(nucleotides[a])) {
            for (Atom* atomB : shapeAtomsOf(nucleotides[b])) {
                const double d = atomA->coord.distance(atomB->coord);
                const double low = std::max(0.0, d - LOOP_SHAPE_TOLERANCE), high = d + LOOP_SHAPE_TOLERANCE;
                addRelation(std::make_unique<LoopShapeRestraint>(low, high, a, b, atomA, atomB, weight),
                            std::make_unique<LoopShapeRestraint>(low, high, b, a, atomB, atomA, weight));
            }
        }
    };
    for (const std::vector<int>& loop : loops)
        for (std::size_t a = 0; a < loop.size(); ++a)
            for (std::size_t b = a + 1; b < loop.size(); ++b)
                holdDistances(loop[a], loop[b]);
}
