#pragma once

#include "geometry/Point3D.h"

// A cube of n^3 cells of equal width in a base's pairing frame, indexed as
// the 3-D tables index it: cell (ix, iy, iz) at (ix * n + iy) * n + iz.
struct Grid3D {
    Point3D lower;     // lower corner
    double width = 1.0;
    int n = 1;

    // A cube of n cells of the given width per axis, centred on the origin.
    static Grid3D centred(int n, double width);

    int numberOfCells() const { return n * n * n; }
    double side() const { return n * width; }
    // The cell holding p, or -1 outside the cube.
    int cellOf(const Point3D& p) const;
    Point3D cellLower(int cell) const;
};
