#pragma once

#include "geometry/Point3D.h"

// Brings the moved pair a, b to the distance pairLength while a keeps the
// distance lengthA from anchorA and b the distance lengthB from anchorB, the
// two anchors staying where they are. Each pass sets the pair symmetrically to
// pairLength and then pulls each end along the line from its anchor; the
// passes stop once the pair is within 0.002 A of pairLength, after at most
// 100 of them. Returns whether they converged; the positions of the last pass
// stay either way.
bool closeBetweenAnchors(Point3D& a, Point3D& b, double pairLength, const Point3D& anchorA, double lengthA,
                         const Point3D& anchorB, double lengthB);
