#pragma once

#include <cmath>

// The one vector type of the system: positions, frame axes, displacements.
struct Point3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Point3D() = default;
    Point3D(double px, double py, double pz) : x(px), y(py), z(pz) {}

    Point3D operator+(const Point3D& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Point3D operator-(const Point3D& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Point3D operator*(double f) const { return {x * f, y * f, z * f}; }
    Point3D operator/(double d) const { return {x / d, y / d, z / d}; }

    double dot(const Point3D& o) const { return x * o.x + y * o.y + z * o.z; }
    Point3D cross(const Point3D& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double squaredLength() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(squaredLength()); }
    double squaredDistance(const Point3D& o) const { return (*this - o).squaredLength(); }

    double distance(const Point3D& o) const { return (*this - o).length(); }
    // Dihedral angle of this, b, c, d in [0, 2*pi), using the arc-cosine table.
    double torsionalAngle(const Point3D& b, const Point3D& c, const Point3D& d) const;
    // Angle in [0, pi] between this and v as vectors, with the library arc cosine.
    double anglePrecise(const Point3D& v) const;
    void change_distance_asymmetric(const Point3D& anchor, double d);
    void change_distance_symmetric(Point3D& other, double d);
};

// x / |x|, each component scaled by the inverse length.
inline Point3D unit(const Point3D& p) { return p * (1.0 / p.length()); }

// A unit vector perpendicular to axis (nonzero), towards side as far as side
// leans off the axis; some perpendicular when it does not.
Point3D perpendicularTowards(const Point3D& axis, const Point3D& side);

constexpr double PI = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;

inline double sqr(double x) { return x * x; }
// Flat angle, in [0, pi], at the atom that joins the consecutive bond vectors
// a (ending at the atom) and b (starting from it): pi minus the table angle
// between them, as the local-geometry energy scores it.
double bondVectorsAngle(const Point3D& a, const Point3D& b);
double radians(double x);
double degrees(double x);
