/*
 * Evaluates a group of Gaussian lobes at a point by following the next links from the lobe it is
 * called on: from the head that is the whole group, from a later lobe only the rest.
 */
#include "tables/EllipsoidGauss3D.h"

#include "geometry/Fatal.h"

#include <cmath>
#include <cstring>

EllipsoidGauss3D::EllipsoidGauss3D(const char* groupName, double a, Point3D c, Point3D row1, Point3D row2,
                                   Point3D row3, double outer, double inner)
    : center(c),
      matrixRow1(row1),
      matrixRow2(row2),
      matrixRow3(row3),
      amplitude(a),
      innerCutOffSqr(inner * inner),
      outherCutOffSqr(outer * outer),
      outherCutOff(outer)
{
    // strncpy adds no terminator when the name fills the room, so the last byte is set separately.
    std::strncpy(name, groupName, sizeof(name) - 1);
    name[sizeof(name) - 1] = '\0';
}

double EllipsoidGauss3D::quadraticForm(const Point3D& p) const
{
    const Point3D d = p - center;
    return matrixRow1.dot(d) * d.x + matrixRow2.dot(d) * d.y + matrixRow3.dot(d) * d.z;
}

int EllipsoidGauss3D::isInInnerCutOff(const Point3D& p) const
{
    int mask = 0;
    for (const EllipsoidGauss3D* lobe = this; lobe; lobe = lobe->next)
        if (lobe->quadraticForm(p) < lobe->innerCutOffSqr)
            mask |= lobe->identBit;
    return mask;
}

double EllipsoidGauss3D::getValue(const Point3D& p) const
{
    double sum = 0.0;
    for (const EllipsoidGauss3D* lobe = this; lobe; lobe = lobe->next)
        sum += lobe->amplitude * std::exp(-0.5 * lobe->quadraticForm(p));
    return sum;
}

double EllipsoidGauss3D::getValue_usingCutOff(const Point3D& p) const
{
    double sum = 0.0;
    // The outer cut-off is a plain distance, while the inner one bounds the quadratic form; lobes
    // beyond it cost no exponential.
    for (const EllipsoidGauss3D* lobe = this; lobe; lobe = lobe->next)
        if (p.squaredDistance(lobe->center) <= lobe->outherCutOffSqr)
            sum += lobe->amplitude * std::exp(-0.5 * lobe->quadraticForm(p));
    return sum;
}

void EllipsoidGauss3D::set_identBit(int n)
{
    if (n < 1 || n > 32)
        fatal("incorrect use of function void EllipsoidGauss3D::set_identBit(int), argument BitToSet can vary from 1 "
              "to 32 (but is: %d), it indicates bit to be set\n",
              n);
    // Shifted as unsigned because n = 32 sets the top bit of the int; n = 3 gives 4.
    identBit = static_cast<int>(1u << (n - 1));
}

int EllipsoidGauss3D::set_next(EllipsoidGauss3D* e)
{
    next = e;
    return e ? 1 : 0;
}
