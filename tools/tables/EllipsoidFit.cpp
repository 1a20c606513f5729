/*
 * Fits one Gaussian lobe to a cloud of points and measures distances from it. The fit takes the
 * mean, then the covariance about it, and stores the rows of the inverted covariance, which the
 * distance method multiplies with the offset from the centre.
 */
#include "EllipsoidFit.h"

#include <algorithm>
#include <cmath>

namespace {

struct Matrix3 {
    double m[3][3];
};

// Divides the transposed cofactors by the determinant, which must not be zero.
Matrix3 inverse(const Matrix3& a)
{
    const double (&m)[3][3] = a.m;
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double determinant = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    Matrix3 r;
    r.m[0][0] = c00 / determinant;
    r.m[1][0] = c01 / determinant;
    r.m[2][0] = c02 / determinant;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / determinant;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / determinant;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / determinant;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / determinant;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / determinant;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / determinant;
    return r;
}

double component(const Point3D& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

Point3D row(const Matrix3& a, int i) { return {a.m[i][0], a.m[i][1], a.m[i][2]}; }

}  // namespace

double FittedEllipsoid::mahalanobisSqr(const Point3D& p) const
{
    const Point3D d = p - centre;
    return Point3D(row1.dot(d), row2.dot(d), row3.dot(d)).dot(d);
}

FittedEllipsoid fitEllipsoid(const std::string& name, const std::vector<Point3D>& points, double regularization,
                             double innerCutOff)
{
    FittedEllipsoid fit;
    fit.name = name;
    fit.numberOfPoints = static_cast<int>(points.size());
    fit.innerCutOff = innerCutOff;
    for (const Point3D& p : points)
        fit.centre = fit.centre + p;
    fit.centre = fit.centre / static_cast<double>(points.size());

    Matrix3 covariance{};
    for (const Point3D& p : points) {
        const Point3D d = p - fit.centre;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                covariance.m[i][j] += component(d, i) * component(d, j);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            covariance.m[i][j] /= static_cast<double>(points.size());
        // Keeps the matrix invertible for flat samples. A single point has zero covariance; with
        // 0.01 added the precision is 100 per axis, and an offset of 0.3 gives 0.09 * 100 = 9.
        covariance.m[i][i] += regularization;
    }
    const Matrix3 precision = inverse(covariance);
    fit.row1 = row(precision, 0);
    fit.row2 = row(precision, 1);
    fit.row3 = row(precision, 2);
    // This cutoff is a plain distance, not a Mahalanobis one; a single point leaves it at 0.
    for (const Point3D& p : points)
        fit.outerCutOff = std::max(fit.outerCutOff, p.distance(fit.centre));
    return fit;
}
