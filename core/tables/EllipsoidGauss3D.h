#pragma once

#include "geometry/Point3D.h"

// One Gaussian lobe around a base, in that base's pairing frame. Lobes of one
// name form a group linked through next, with identBit 1, 2, 4, ...
class EllipsoidGauss3D {
public:
    EllipsoidGauss3D(const char* name, double amplitude, Point3D center, Point3D row1, Point3D row2, Point3D row3,
                     double outherCutOff, double innerCutOff);

    // Bit mask of the lobes of this group (from this one on) whose inner
    // cut-off contains p.
    int isInInnerCutOff(const Point3D& p) const;
    int isInInnerCutOff(double x, double y, double z) const { return isInInnerCutOff(Point3D(x, y, z)); }
    // The squared Mahalanobis distance of p from this lobe's centre.
    double mahalanobisSqr(const Point3D& p) const { return quadraticForm(p); }
    double getValue(const Point3D& p) const;
    double getValue(double x, double y, double z) const { return getValue(Point3D(x, y, z)); }
    double getValue_usingCutOff(const Point3D& p) const;
    double getValue_usingCutOff(double x, double y, double z) const { return getValue_usingCutOff(Point3D(x, y, z)); }

    Point3D get_Center() const { return center; }
    const char* getName() const { return name; }
    int get_identBit() const { return identBit; }
    double get_outherCutOff() const { return outherCutOff; }
    EllipsoidGauss3D* get_next() const { return next; }
    void set_identBit(int n);
    int set_next(EllipsoidGauss3D* e);

private:
    // (p - center)^T M (p - center)
    double quadraticForm(const Point3D& p) const;

    char name[12];
    Point3D center;
    Point3D matrixRow1;
    Point3D matrixRow2;
    Point3D matrixRow3;
    double amplitude;
    double innerCutOffSqr;
    double outherCutOffSqr;
    double outherCutOff;
    EllipsoidGauss3D* next = nullptr;
    int identBit = 1;
};
