/*
 * Derives the distances and squares of the soft-core ramp once, so that an energy lookup needs a
 * square root only on the ramp.
 */
#include "structure/PairWiseEXVolume.h"

#include "geometry/Fatal.h"

// A range of 5.0 with ratio 0.7 gives a hard core of 3.5 and a ramp 1.5 wide.
PairWiseEXVolume::PairWiseEXVolume(double range, double inp_hard_core_ratio, double maxValue)
    : range(range),
      hardCoreDist(range * inp_hard_core_ratio),
      rampWidth(range - range * inp_hard_core_ratio),
      rangeSqr(range * range),
      hardCoreDistSqr(hardCoreDist * hardCoreDist),
      maxValue(maxValue)
{
    if (inp_hard_core_ratio <= 0.0)
        fatal("PairWiseEXVolume::PairWiseEXVolume(double,double,double): inp_hard_core_ratio has to be positive number\n");
}
