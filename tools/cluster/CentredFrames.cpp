/*
 * Splits the least RMSD of two frames into a part per frame and a part per pair. The constructor
 * does the first once, centring each frame and summing its squares; rmsd then needs only the
 * correlation of two frames and its largest overlap.
 */
#include "CentredFrames.h"

#include "geometry/Superposition.h"
#include "TrajectoryFrames.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PADDING = 8;

}  // namespace

// The set must hold at least one frame, and the atom count of frame 0 is used for all. The stride
// rounds up: 13 points give (13 + 7) / 8 * 8 = 16 floats per row.
CentredFrames::CentredFrames(const TrajectoryFrames& frames)
    : count(frames.size()), points(frames.frame(0).nAtoms), stride((points + PADDING - 1) / PADDING * PADDING),
      coordinates(static_cast<std::size_t>(count) * 3 * stride, 0.0f), sumsOfSquares(count, 0.0)
{
    for (int f = 0; f < count; ++f) {
        const std::vector<Point3D>& positions = frames.frame(f).coords;
        Point3D centre;
        for (const Point3D& p : positions)
            centre = centre + p;
        centre = centre / static_cast<double>(points);
        float* x = &coordinates[(f * 3 + 0) * static_cast<std::size_t>(stride)];
        float* y = x + stride;
        float* z = y + stride;
        for (int i = 0; i < points; ++i) {
            const Point3D p = positions[i] - centre;
            x[i] = static_cast<float>(p.x);
            y[i] = static_cast<float>(p.y);
            z[i] = static_cast<float>(p.z);
            // Summed from the rounded floats, not from p, so that the sums match the values rmsd
            // multiplies.
            sumsOfSquares[f] += static_cast<double>(x[i]) * x[i] + static_cast<double>(y[i]) * y[i] +
                                static_cast<double>(z[i]) * z[i];
        }
    }
}

double CentredFrames::rmsd(int a, int b) const
{
    const float *xa = row(a, 0), *ya = row(a, 1), *za = row(a, 2);
    const float *xb = row(b, 0), *yb = row(b, 1), *zb = row(b, 2);
    float xx = 0, xy = 0, xz = 0, yx = 0, yy = 0, yz = 0, zx = 0, zy = 0, zz = 0;
#pragma omp simd reduction(+ : xx, xy, xz, yx, yy, yz, zx, zy, zz)
    // Runs over the padding too, in whole groups of 8; the zeros there add nothing.
    for (int i = 0; i < stride; ++i) {
        xx += xa[i] * xb[i];
        xy += xa[i] * yb[i];
        xz += xa[i] * zb[i];
        yx += ya[i] * xb[i];
        yy += ya[i] * yb[i];
        yz += ya[i] * zb[i];
        zx += za[i] * xb[i];
        zy += za[i] * yb[i];
        zz += za[i] * zb[i];
    }
    const Superposition::Correlation correlation = {{{xx, xy, xz}, {yx, yy, yz}, {zx, zy, zz}}};
    const double overlap = Superposition::largestOverlap(correlation);
    // With sums 50 and 50, overlap 48 and 4 points this is (100 - 96) / 4 = 1. For nearly equal
    // frames rounding can leave it slightly below zero, which would make the root NaN without the
    // max.
    const double squared = (sumsOfSquares[a] + sumsOfSquares[b] - 2.0 * overlap) / points;
    return std::sqrt(std::max(0.0, squared));
}
