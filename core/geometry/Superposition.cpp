#include "geometry/Superposition.h"

#include "geometry/Fatal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

using Matrix4 = std::array<std::array<double, 4>, 4>;
using Quaternion = std::array<double, 4>;

// Jacobi sweeps stop once the off-diagonal part is this small relative to the
// whole matrix, or after this many sweeps (a 4 x 4 matrix needs fewer than ten).
constexpr double OFF_DIAGONAL_TOLERANCE = 1e-30;
constexpr int MAX_JACOBI_SWEEPS = 64;
// Newton's method for the largest eigenvalue stops at this relative step.
constexpr double NEWTON_TOLERANCE = 1e-13;
constexpr int MAX_NEWTON_STEPS = 100;

Point3D centroid(const std::vector<Point3D>& points)
{
    Point3D sum;
    for (const Point3D& p : points)
        sum = sum + p;
    return sum / static_cast<double>(points.size());
}

Superposition::Correlation correlationOf(const std::vector<Point3D>& moving, const Point3D& movingCentre,
                                         const std::vector<Point3D>& fixed, const Point3D& fixedCentre)
{
    Superposition::Correlation s = {};
    for (std::size_t i = 0; i < moving.size(); ++i) {
        const Point3D x = moving[i] - movingCentre;
        const Point3D y = fixed[i] - fixedCentre;
        const double xs[3] = {x.x, x.y, x.z};
        const double ys[3] = {y.x, y.y, y.z};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                s[a][b] += xs[a] * ys[b];
    }
    return s;
}

// Key matrix of two centred sets with correlation s: its quadratic form
// q . K q is the overlap sum of (R(q) x_i) . y_i for the rotation R(q) of the
// unit quaternion q.
Matrix4 keyMatrix(const Superposition::Correlation& s)
{
    const double xx = s[0][0], xy = s[0][1], xz = s[0][2];
    const double yx = s[1][0], yy = s[1][1], yz = s[1][2];
    const double zx = s[2][0], zy = s[2][1], zz = s[2][2];
    return {{{xx + yy + zz, yz - zy, zx - xz, xy - yx},
             {yz - zy, xx - yy - zz, xy + yx, zx + xz},
             {zx - xz, xy + yx, -xx + yy - zz, yz + zy},
             {xy - yx, zx + xz, yz + zy, -xx - yy + zz}}};
}

double sumOfSquares(const Matrix4& a, bool offDiagonalOnly)
{
    double sum = 0.0;
    for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q)
            if (!offDiagonalOnly || p != q)
                sum += a[p][q] * a[p][q];
    return sum;
}

// One Jacobi rotation in the (p, q) plane that zeroes a[p][q]; the rotation
// is accumulated into the eigenvector columns of v.
void jacobiRotate(Matrix4& a, Matrix4& v, int p, int q)
{
    if (a[p][q] == 0.0)
        return;
    const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
    const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
    const double c = 1.0 / std::sqrt(t * t + 1.0);
    const double s = t * c;
    const auto rotateColumns = [&](Matrix4& m) {
        for (int k = 0; k < 4; ++k) {
            const double mkp = m[k][p];
            const double mkq = m[k][q];
            m[k][p] = c * mkp - s * mkq;
            m[k][q] = s * mkp + c * mkq;
        }
    };
    rotateColumns(a);
    for (int k = 0; k < 4; ++k) {
        const double apk = a[p][k];
        const double aqk = a[q][k];
        a[p][k] = c * apk - s * aqk;
        a[q][k] = s * apk + c * aqk;
    }
    rotateColumns(v);
}

double determinant(const Matrix4& a)
{
    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

// Eigenvector of the largest eigenvalue of a symmetric matrix, unit length.
// When that eigenvalue is multiple, any vector of its eigenspace is as good.
Quaternion leadingEigenvector(Matrix4 a)
{
    Matrix4 v = {{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}}};
    const double limit = OFF_DIAGONAL_TOLERANCE * sumOfSquares(a, false);
    for (int sweep = 0; sweep < MAX_JACOBI_SWEEPS && sumOfSquares(a, true) > limit; ++sweep)
        for (int p = 0; p < 3; ++p)
            for (int q = p + 1; q < 4; ++q)
                jacobiRotate(a, v, p, q);
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (a[i][i] > a[best][best])
            best = i;
    return {v[0][best], v[1][best], v[2][best], v[3][best]};
}

std::array<Point3D, 3> rotationOf(const Quaternion& quaternion)
{
    const double norm = std::sqrt(quaternion[0] * quaternion[0] + quaternion[1] * quaternion[1] +
                                  quaternion[2] * quaternion[2] + quaternion[3] * quaternion[3]);
    const double w = quaternion[0] / norm, x = quaternion[1] / norm, y = quaternion[2] / norm,
                 z = quaternion[3] / norm;
    return {Point3D(w * w + x * x - y * y - z * z, 2.0 * (x * y - w * z), 2.0 * (x * z + w * y)),
            Point3D(2.0 * (y * x + w * z), w * w - x * x + y * y - z * z, 2.0 * (y * z - w * x)),
            Point3D(2.0 * (z * x - w * y), 2.0 * (z * y + w * x), w * w - x * x - y * y + z * z)};
}

}  // namespace

Superposition::Superposition(const std::vector<Point3D>& moving, const std::vector<Point3D>& fixed)
{
    if (moving.empty() || moving.size() != fixed.size())
        fatal("superposition of %zu points onto %zu points is not defined\n", moving.size(), fixed.size());
    movingCentroid = centroid(moving);
    fixedCentroid = centroid(fixed);
    rows = rotationOf(leadingEigenvector(keyMatrix(correlationOf(moving, movingCentroid, fixed, fixedCentroid))));
    // The deviation is measured on the superposed points rather than derived
    // from the eigenvalue, which would lose all precision for close sets.
    double sum = 0.0;
    for (std::size_t i = 0; i < moving.size(); ++i)
        sum += apply(moving[i]).squaredDistance(fixed[i]);
    deviation = std::sqrt(sum / static_cast<double>(moving.size()));
}

double Superposition::largestOverlap(const Correlation& correlation)
{
    const Matrix4 k = keyMatrix(correlation);
    const double c0 = determinant(k);
    double trace2 = 0.0, trace3 = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double k2 = 0.0;
            for (int m = 0; m < 4; ++m)
                k2 += k[i][m] * k[m][j];
            trace2 += i == j ? k2 : 0.0;
            trace3 += k2 * k[j][i];
        }
    // The key matrix is traceless: det(x I - K) = x^4 + c2 x^2 + c1 x + c0.
    const double c2 = -trace2 / 2.0;
    const double c1 = -trace3 / 3.0;
    // All roots are real, so Newton's method from above the largest one
    // (Gershgorin's bound) descends to it monotonically.
    double x = 0.0;
    for (int i = 0; i < 4; ++i)
        x = std::max(x, std::fabs(k[i][0]) + std::fabs(k[i][1]) + std::fabs(k[i][2]) + std::fabs(k[i][3]));
    for (int iteration = 0; iteration < MAX_NEWTON_STEPS; ++iteration) {
        const double value = ((x * x + c2) * x + c1) * x + c0;
        const double slope = (4.0 * x * x + 2.0 * c2) * x + c1;
        if (!(slope > 0.0))
            break;
        const double step = value / slope;
        x -= step;
        if (std::fabs(step) <= NEWTON_TOLERANCE * std::fabs(x))
            break;
    }
    return x;
}

Point3D Superposition::apply(const Point3D& p) const
{
    const Point3D centred = p - movingCentroid;
    return Point3D(rows[0].dot(centred), rows[1].dot(centred), rows[2].dot(centred)) + fixedCentroid;
}
