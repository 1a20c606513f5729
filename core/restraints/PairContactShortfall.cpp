/*
 * Scores how far two bases miss a pairing contact, as a sum of three excesses that are each at
 * least 0. The template takes one state copy, measures each base's middle point in the other's
 * ellipsoid and the cosine between their normals, and hands the three values to the plain
 * overload.
 */
#include "restraints/PairContactShortfall.h"

#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "tables/EllipsoidGauss3D.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TARGET_MAHALANOBIS = 1.5;
constexpr double TARGET_NORMALS_COSINE = -0.8;
// Penalty per unit of cosine beyond the target, against 1 per unit of Mahalanobis distance.
constexpr double NORMALS_SLOPE = 5.0;

// The lookup has a direction: the ellipsoid belongs to base and is picked by the partner's type; a
// type outside the table gives null.
const EllipsoidGauss3D* ellipsoidFor(const Nucleotide_Base3Atoms& base, const Nucleotide_Base3Atoms& partner)
{
    const int type = partner.baseType;
    return type >= 0 && type < N_BASE_TYPES ? base.pairEllipsoids[type] : nullptr;
}

// The Mahalanobis distance of the partner's middle point in the base's
// ellipsoid for the partner's type; the target (no penalty) without one.
template <StateCopy S>
double mahalanobisOfPartner(const Nucleotide_Base3Atoms& base, const Nucleotide_Base3Atoms& partner)
{
    const EllipsoidGauss3D* ellipsoid = ellipsoidFor(base, partner);
    if (!ellipsoid)
        return TARGET_MAHALANOBIS;
    return std::sqrt(ellipsoid->mahalanobisSqr(base.toPairingFrame<S>(positionOf<S>(partner.atomMB))));
}

}  // namespace

double pairContactShortfall(double mahalanobisOfSecond, double mahalanobisOfFirst, double normalsCosine)
{
    // For 2.0, 1.0 and -0.5 the terms are 0.5, 0 and 5 * 0.3 = 1.5, in all 2.0.
    return std::max(0.0, mahalanobisOfSecond - TARGET_MAHALANOBIS) +
           std::max(0.0, mahalanobisOfFirst - TARGET_MAHALANOBIS) +
           NORMALS_SLOPE * std::max(0.0, normalsCosine - TARGET_NORMALS_COSINE);
}

template <StateCopy S>
double pairContactShortfall(const Nucleotide_Base3Atoms& first, const Nucleotide_Base3Atoms& second)
{
    // Without this exit the normals alone would still be charged: a cosine of 1 would give 5 * 1.8
    // = 9.
    if (!ellipsoidFor(first, second) && !ellipsoidFor(second, first))
        return 0.0;
    const double cosine = select<S>(first.pairV2, first.pairV2Old).dot(select<S>(second.pairV2, second.pairV2Old));
    return pairContactShortfall(mahalanobisOfPartner<S>(first, second), mahalanobisOfPartner<S>(second, first),
                                cosine);
}

// The template body is visible only here, so callers elsewhere link against these two
// instantiations.
template double pairContactShortfall<StateCopy::Current>(const Nucleotide_Base3Atoms&, const Nucleotide_Base3Atoms&);
template double pairContactShortfall<StateCopy::Confirmed>(const Nucleotide_Base3Atoms&,
                                                           const Nucleotide_Base3Atoms&);
