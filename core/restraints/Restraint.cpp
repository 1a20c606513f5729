/*
 * Turns a distance into a weighted score by one of three shapes and prints the report of a
 * distance restraint. A derived class supplies the distance to calcFinal, which picks the shape
 * from restrsMode.
 */
#include "restraints/Restraint.h"

#include <algorithm>
#include <cstdio>

Restraint::Restraint(double minDist, double maxDist, double weight, int restrsMode, int nuclIndex_1, int nuclIndex_2)
    : minDist(minDist), maxDist(maxDist), weight(weight), restrsMode(restrsMode), nuclIndex_1(nuclIndex_1),
      nuclIndex_2(nuclIndex_2)
{
}

double Restraint::slope(double d) const
{
    // With a range of 5 to 8, a distance of 10 gives 2 and one of 4 gives 1.
    if (d > maxDist)
        return d - maxDist;
    if (d < minDist)
        return minDist - d;
    return 0.0;
}

double Restraint::well(double d) const { return (d < minDist || d > maxDist) ? 0.0 : -1.0; }

// For a range of 5 to 8, a distance of 9.5 gives 1.5 / 3 - 1 = -0.5, while at 12 the value 0.33 is
// cut to 0, so that far distances carry no penalty.
double Restraint::funnel(double d) const { return std::min(0.0, slope(d) / FUNNEL_WIDTH - 1.0); }

double Restraint::calcFinal(double d) const
{
    switch (restrsMode) {
    case SLOPE_MODE:
        return slope(d) * weight;
    case WELL_MODE:
        return well(d) * weight;
    case FUNNEL_MODE:
        return funnel(d) * weight;
    default:
        return 0.0;
    }
}

void Restraint::showDistanceReport(const char* firstEnd, const char* secondEnd, double currentDistance)
{
    const char* modeName = restrsMode == SLOPE_MODE ? "SLOPE" : restrsMode == WELL_MODE ? "WELL"
                           : restrsMode == FUNNEL_MODE ? "FUNNEL"
                                                       : "UNDEFINED";
    std::fprintf(stderr, "---------DistanceRestraint, restrsMode: %s --------\n", modeName);
    std::fprintf(stderr, "first  atom: %s\n", firstEnd);
    std::fprintf(stderr, "second atom: %s\n", secondEnd);
    std::fprintf(stderr, "desired distance should be from %.3lf to %.3lf, weight: %.3lf\n", minDist, maxDist, weight);
    // The score comes from the derived class through the virtual call; currentDistance does not
    // enter into it.
    std::fprintf(stderr, "current distance is: %.3lf, current score: %.3lf\n", currentDistance, calcEnergyAfter());
    std::fprintf(stderr, "----------------------------\n");
}
