/*
 * Builds an orthonormal frame from three base atoms, so that toGlobal undoes toLocal by summing
 * the axes weighted with the components.
 */
#include "assembly/BaseFrame.h"

BaseFrame::BaseFrame(const NucleotideAtoms& atoms) : origin(atoms[ATOM_N])
{
    v1 = unit(atoms[ATOM_C46] - atoms[ATOM_N]);
    v2 = unit((atoms[ATOM_C2] - atoms[ATOM_C46]).cross(v1));
    v3 = v1.cross(v2);
}

Point3D BaseFrame::toLocal(const Point3D& p) const
{
    const Point3D d = p - origin;
    return {v1.dot(d), v2.dot(d), v3.dot(d)};
}

Point3D BaseFrame::toGlobal(const Point3D& local) const
{
    return origin + v1 * local.x + v2 * local.y + v3 * local.z;
}
