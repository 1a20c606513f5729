#pragma once

#include "geometry/Point3D.h"
#include "nucleotide/StateCopy.h"
#include "restraints/Restraint.h"

#include <string>

// A wanted range for the distance between two points given by reference, each
// with its current and its confirmed position, and named for the report.
class Point3DRestraint : public Restraint {
public:
    Point3DRestraint(double minDist, double maxDist, int nuclIndex_1, int nuclIndex_2, const Point3D* firstPoint,
                     const Point3D* firstPointOld, const char* firstName, const Point3D* secondPoint,
                     const Point3D* secondPointOld, const char* secondName, double weight, int restrsMode);

    void showRestrDist() override;
    double calcEnergyAfter() override { return score<StateCopy::Current>(); }
    double calcEnergyBefore() override { return score<StateCopy::Confirmed>(); }

    const Point3D* firstPoint;
    const Point3D* firstPointOld;
    const Point3D* secondPoint;
    const Point3D* secondPointOld;
    std::string firstName;
    std::string secondName;

private:
    template <StateCopy S>
    double score() const
    {
        return calcFinal(select<S>(*firstPoint, *firstPointOld).distance(select<S>(*secondPoint, *secondPointOld)));
    }
};
