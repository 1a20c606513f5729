/*
 * Scores and reports the distance between two points that the restraint reads through pointers at
 * each call, so the points must outlive it, while the names are copied.
 */
#include "restraints/Point3DRestraint.h"

Point3DRestraint::Point3DRestraint(double minDist, double maxDist, int nuclIndex_1, int nuclIndex_2,
                                   const Point3D* firstPoint, const Point3D* firstPointOld, const char* firstName,
                                   const Point3D* secondPoint, const Point3D* secondPointOld, const char* secondName,
                                   double weight, int restrsMode)
    : Restraint(minDist, maxDist, weight, restrsMode, nuclIndex_1, nuclIndex_2), firstPoint(firstPoint),
      firstPointOld(firstPointOld), secondPoint(secondPoint), secondPointOld(secondPointOld), firstName(firstName),
      secondName(secondName)
{
}

void Point3DRestraint::showRestrDist()
{
    // The distance is taken from the current positions, not the confirmed ones, to match the score
    // in the report.
    showDistanceReport(firstName.c_str(), secondName.c_str(), firstPoint->distance(*secondPoint));
}
