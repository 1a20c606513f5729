/*
 * Finds atoms by a linear scan in stored order, so a repeated name yields its first position. The
 * pointer refers into the atom list and holds only until that list changes.
 */
#include "AllAtomResidue.h"

const Point3D* AllAtomResidue::find(const char* name) const
{
    for (const auto& [atomName, position] : atoms)
        if (atomName == name)
            return &position;
    return nullptr;
}

bool AllAtomResidue::hasAll(const char* const* names, int count) const
{
    for (int i = 0; i < count; ++i)
        if (!find(names[i]))
            return false;
    return true;
}
