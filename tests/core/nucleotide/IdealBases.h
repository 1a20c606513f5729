#pragma once

#include "geometry/Point3D.h"

// N, C2 and C4/C6 of a planar base (by base type) in the frame of the test
// tables' pairing ellipsoids: its Watson-Crick partner is the same frame
// turned by 180 degrees about the x axis.
inline const Point3D IDEAL_BASES[4][3] = {
    {{-1.291, 4.498, 0.0}, {-1.912, 1.023, 0.0}, {0.369, 1.398, 0.0}},  // A: N9, C2, C6
    {{-1.285, 4.542, 0.0}, {-1.472, 3.158, 0.0}, {0.837, 2.868, 0.0}},  // C: N1, C2, C4
    {{-1.289, 4.551, 0.0}, {-1.999, 1.087, 0.0}, {0.424, 1.460, 0.0}},  // G: N9, C2, C6
    {{-1.284, 4.500, 0.0}, {-1.462, 3.135, 0.0}, {0.994, 2.897, 0.0}},  // U: N1, C2, C4
};

// A point of that frame placed at origin, or, for the partner, turned first.
inline Point3D placeInPairFrame(const Point3D& p, const Point3D& origin, bool asPartner)
{
    return origin + (asPartner ? Point3D(p.x, -p.y, -p.z) : p);
}
