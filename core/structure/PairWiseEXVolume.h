#pragma once

#include <cmath>

// Soft-core repulsion of a squared distance: maxValue inside the hard core,
// a linear ramp down to 0 at range, 0 beyond.
class PairWiseEXVolume {
public:
    PairWiseEXVolume(double range, double inp_hard_core_ratio, double maxValue);

    double getEnergyValueFromSqrDist(double d2) const
    {
        if (d2 > rangeSqr)
            return 0.0;
        if (d2 < hardCoreDistSqr)
            return maxValue;
        const double d = std::sqrt(d2);
        return (rampWidth - (d - hardCoreDist)) / rampWidth * maxValue;
    }

    double get_range() const { return range; }
    double get_hardCoreDist() const { return hardCoreDist; }

private:
    double range;
    double hardCoreDist;
    double rampWidth;
    double rangeSqr;
    double hardCoreDistSqr;
    double maxValue;
};
