/*
 * Swaps a purine for a pyrimidine or the reverse by placing the new base's C2 and C4/C6 in the old
 * base's frame; the other atoms stay.
 */
#include "assembly/BaseSubstitution.h"

#include "assembly/BaseFrame.h"
#include "structure/ResidueLabels.h"

#include <cmath>

namespace {

// The angle of a local point in the base plane (components 1 and 3).
double planeAngle(const Point3D& local) { return std::atan2(local.z, local.x); }

Point3D turnedInPlane(const Point3D& local, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * local.x - s * local.z, local.y, s * local.x + c * local.z};
}

}  // namespace

NucleotideAtoms substituteBase(const NucleotideAtoms& atoms, int fromType, int toType,
                               const std::array<BaseShape, 4>& shapes)
{
    if (isPurine(fromType) == isPurine(toType))
        return atoms;
    const BaseFrame frame(atoms);
    // Brings the new shape's c1 to the direction of the old one's: with c1 at 150 degrees before
    // and 130 now, the new base turns by 20.
    const double turn = planeAngle(shapes[fromType].c1) - planeAngle(shapes[toType].c1);
    NucleotideAtoms out = atoms;
    out[ATOM_C2] = frame.toGlobal(turnedInPlane(shapes[toType].c2, turn));
    out[ATOM_C46] = frame.toGlobal(turnedInPlane(shapes[toType].c46, turn));
    return out;
}
