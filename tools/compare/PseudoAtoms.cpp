/*
 * Flattens the chosen nucleotides into one list, one or five points each in the order of the
 * choice, so that parallel choices give lists that pair up by index.
 */
#include "PseudoAtoms.h"

#include "CoarseGrainedStructure.h"

std::vector<Point3D> pseudoAtoms(const CoarseGrainedStructure& structure, const std::vector<int>& chosen,
                                 bool phosphatesOnly)
{
    std::vector<Point3D> points;
    for (int i : chosen) {
        const Nucleotide_Base3Atoms& n = structure.residue(i);
        points.push_back(n.atomP.coord);
        if (phosphatesOnly)
            continue;
        for (const Atom* atom : {&n.atomC4, &n.atomN, &n.atomC2, &n.atomC46})
            points.push_back(atom->coord);
    }
    return points;
}
