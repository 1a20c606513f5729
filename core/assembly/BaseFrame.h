#pragma once

#include "assembly/FragmentLibrary.h"

// The frame of a base at its glycosidic nitrogen: origin N, axes those of the
// base's pairing frame (v1 along N -> C4/C6, v2 the base normal from
// C2 - C4/C6 and v1, v3 = v1 x v2). Local coordinates are components on
// v1, v2, v3, so the base plane holds the first and third.
struct BaseFrame {
    Point3D origin, v1, v2, v3;

    explicit BaseFrame(const NucleotideAtoms& atoms);

    Point3D toLocal(const Point3D& p) const;
    Point3D toGlobal(const Point3D& local) const;
};
