#include "restraints/Restraint.h"

namespace {

constexpr int SLOPE_MODE = 1;
constexpr int WELL_MODE = 2;

}  // namespace

Restraint::Restraint(double minDist, double maxDist, double weight, int restrsMode, int nuclIndex_1, int nuclIndex_2)
    : minDist(minDist), maxDist(maxDist), weight(weight), restrsMode(restrsMode), nuclIndex_1(nuclIndex_1),
      nuclIndex_2(nuclIndex_2)
{
}

double Restraint::slope(double d) const
{
    if (d > maxDist)
        return d - maxDist;
    if (d < minDist)
        return minDist - d;
    return 0.0;
}

double Restraint::well(double d) const { return (d < minDist || d > maxDist) ? 0.0 : -1.0; }

double Restraint::calcFinal(double d) const
{
    switch (restrsMode) {
    case SLOPE_MODE:
        return slope(d) * weight;
    case WELL_MODE:
        return well(d) * weight;
    default:
        return 0.0;
    }
}
