/*
 * Converts between points and cell indices of a cubic grid.
 */
#include "Grid3D.h"

#include <cmath>

Grid3D Grid3D::centred(int n, double width)
{
    const double half = -0.5 * n * width;
    return {Point3D(half, half, half), width, n};
}

int Grid3D::cellOf(const Point3D& p) const
{
    // floor sends -0.3 to -1, outside the cube, where a bare cast would give 0.
    const int ix = static_cast<int>(std::floor((p.x - lower.x) / width));
    const int iy = static_cast<int>(std::floor((p.y - lower.y) / width));
    const int iz = static_cast<int>(std::floor((p.z - lower.z) / width));
    if (ix < 0 || iy < 0 || iz < 0 || ix >= n || iy >= n || iz >= n)
        return -1;
    return (ix * n + iy) * n + iz;
}

Point3D Grid3D::cellLower(int cell) const
{
    // Undoes cellOf's index: for n = 15, cell 251 is (1, 1, 11).
    const int iz = cell % n;
    const int iy = (cell / n) % n;
    const int ix = cell / (n * n);
    return lower + Point3D(ix, iy, iz) * width;
}
