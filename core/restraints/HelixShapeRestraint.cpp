#include "restraints/HelixShapeRestraint.h"

// The 10th and 90th percentiles of each distance over the stems of canonical
// pairs in the training structures (tools/helix_shape.py). For pairs (i, j)
// and (i + k, j - k): LowerToUpperPartner is i to j - k, UpperToLowerPartner
// i + k to j, SameStrand i to i + k and j - k to j.
const std::vector<HelixShapeDistance>& helixShapeDistances()
{
    using A = HelixShapeDistance::Across;
    static const std::vector<HelixShapeDistance> distances = {
        {A::LowerToUpperPartner, 1, "C4'", 17.18, 18.02}, {A::LowerToUpperPartner, 1, "N", 10.97, 12.00},
        {A::UpperToLowerPartner, 1, "C4'", 11.78, 13.00}, {A::UpperToLowerPartner, 1, "N", 6.55, 7.58},
        {A::UpperToLowerPartner, 1, "P", 16.93, 17.85},
        {A::LowerToUpperPartner, 2, "C4'", 18.45, 20.12}, {A::LowerToUpperPartner, 2, "N", 12.88, 14.58},
        {A::UpperToLowerPartner, 2, "C4'", 10.30, 12.10}, {A::UpperToLowerPartner, 2, "N", 7.08, 8.23},
        {A::UpperToLowerPartner, 2, "P", 15.56, 16.70},   {A::SameStrand, 2, "C4'", 11.52, 12.13},
        {A::LowerToUpperPartner, 3, "C4'", 18.54, 21.12}, {A::LowerToUpperPartner, 3, "N", 14.17, 16.53},
        {A::UpperToLowerPartner, 3, "C4'", 11.89, 13.84}, {A::UpperToLowerPartner, 3, "N", 10.10, 10.99},
        {A::UpperToLowerPartner, 3, "P", 15.09, 16.48},   {A::SameStrand, 3, "C4'", 16.21, 17.30},
    };
    return distances;
}
