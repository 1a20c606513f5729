/*
 * Measures angles between vectors and moves points to a given distance. Torsions and bond angles
 * read the arccos table, which must be filled first; anglePrecise needs no table. Cosines that
 * rounding pushes past -1 or 1 become the end angles.
 */
#include "geometry/Point3D.h"

#include "geometry/Arccos.h"

#include <cmath>

double Point3D::torsionalAngle(const Point3D& b, const Point3D& c, const Point3D& d) const
{
    const Point3D b1 = b - *this;
    const Point3D b2 = c - b;
    const Point3D b3 = d - c;
    const Point3D m1 = b1.cross(b2);
    const Point3D m2 = b2.cross(b3);
    // Three collinear points can make this 0/0; a NaN fails both tests below, so theta stays 0.
    const double cosPhi = m1.dot(m2) / (m1.length() * m2.length());
    double theta = 0.0;
    if (cosPhi > -1.0 && cosPhi < 1.0)
        theta = arccos(cosPhi);
    else if (cosPhi <= -1.0)
        theta = PI;
    // A zero angle stays 0: turned, it would leave [0, 2*pi) as 2*pi.
    if (m1.dot(b3) < 0.0 && theta > 0.0)
        theta = TWO_PI - theta;
    return theta;
}

double Point3D::anglePrecise(const Point3D& v) const
{
    const double c = dot(v) / (length() * v.length());
    if (c < -1.0)
        return PI;
    if (c > 1.0)
        return 0.0;
    return std::acos(c);
}

void Point3D::change_distance_asymmetric(const Point3D& anchor, double d)
{
    const Point3D offset = *this - anchor;
    *this = anchor + offset * (d / offset.length());
}

void Point3D::change_distance_symmetric(Point3D& other, double d)
{
    const Point3D middle((x + other.x) * 0.5, (y + other.y) * 0.5, (z + other.z) * 0.5);
    // With the points 4 apart and d = 6, s is 1.5 and each point moves 1 outward.
    const double s = d / distance(other);
    const Point3D p = middle + (*this - middle) * s;
    const Point3D q = middle + (other - middle) * s;
    *this = p;
    other = q;
}

double bondVectorsAngle(const Point3D& a, const Point3D& b)
{
    const double q = a.dot(b) / (a.length() * b.length());
    // Parallel bonds, a straight chain, give pi; a full reversal gives 0.
    if (q > -1.0 && q < 1.0)
        return PI - arccos(q);
    if (q <= -1.0)
        return 0.0;
    return PI;
}

double radians(double x) { return x / 360.0 * 2.0 * PI; }

double degrees(double x) { return x / TWO_PI * 360.0; }

Point3D perpendicularTowards(const Point3D& axis, const Point3D& side)
{
    const Point3D u = unit(axis);
    Point3D w = side - u * side.dot(u);
    // Side is nearly parallel to axis, so cross with x, or with y when u lies close to x, where
    // that product would almost vanish.
    if (w.squaredLength() < 1e-12)
        w = std::fabs(u.x) < 0.9 ? u.cross(Point3D(1.0, 0.0, 0.0)) : u.cross(Point3D(0.0, 1.0, 0.0));
    return unit(w);
}
