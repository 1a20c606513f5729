#include "structure/BackboneRotation.h"
#include "structure/PairPivotMove.h"

#include "tables/EllipsoidGauss3D.h"

#include <algorithm>
#include <cmath>

// A pivot about one backbone bond between the two bases of a candidate pair,
// biased towards closing that pair by multiple-try Metropolis: several random
// angles are tried, one is taken with a probability that grows as the moving
// base comes near its pairing position, and the reverse proposal (the old
// state among as many fresh tries from the new one) enters the decision as
// the log proposal ratio. The same move from a paired state proposes to
// break the pair, so the kernel keeps detailed balance.

namespace {

constexpr int PIVOT_TRIES = 16;
// The bias: a Gaussian of this spread (A) around the centre of the fixed
// base's pairing lobe, and a penalty for base planes that do not face each
// other antiparallel.
constexpr double TARGET_SPREAD = 1.5;
constexpr double FACING_WEIGHT = 2.0;

// The pivot of one proposal: the bond (bond, bond + 1) about which the side
// holding the moving base turns; the other base of the pair stays.
struct Pivot {
    int bond = 0;
    BackboneStretch side;
    int fixedBase = 0;
    int movingBase = 0;
};

// Half the proposals turn about the bonds next to one base of the pair, so
// that only that base's end moves and a pair formed inside it stays: these
// zip helices. The others turn about any bond between the two bases,
// moving the shorter side of the chain.
Pivot choosePivot(RNAStructure& s, const PairCandidate& pair)
{
    const ChainRecord& chain = chainOf(s, pair.first);
    const int i = pair.first;
    const int j = pair.second;
    Pivot pivot;
    if (s.drawUniform() < 0.5) {
        const int end = std::min(3, static_cast<int>(s.drawUniform() * 4));
        if (end < 2) {
            pivot.bond = 2 * i + 1 + end;
            pivot.side = headBefore(chain, pivot.bond);
        } else {
            pivot.bond = 2 * j - 3 + end;
            pivot.side = tailAfter(chain, pivot.bond);
        }
    } else {
        const int bonds = 2 * (j - i);
        pivot.bond = 2 * i + 1 + std::min(bonds - 1, static_cast<int>(s.drawUniform() * bonds));
        pivot.side = shorterSide(chain, pivot.bond);
    }
    const bool tailMoves = pivot.side.firstAtom > pivot.bond;
    pivot.fixedBase = tailMoves ? i : j;
    pivot.movingBase = tailMoves ? j : i;
    return pivot;
}

// The moving base's middle point and plane normal, and where the fixed base
// wants them.
struct PairGeometry {
    Point3D middle, normal;
    Point3D target, targetNormal;

    double logWeight(const Point3D& m, const Point3D& n) const
    {
        return -m.squaredDistance(target) / (2.0 * TARGET_SPREAD * TARGET_SPREAD) -
               FACING_WEIGHT * (1.0 + n.dot(targetNormal));
    }
    double logWeightTurned(const AxisRotation& r) const { return logWeight(r.apply(middle), r.turn(normal)); }
};

PairGeometry pairGeometry(RNAStructure& s, const Pivot& pivot)
{
    const Nucleotide_Base3Atoms& fixed = s.nucleotide(pivot.fixedBase);
    const Nucleotide_Base3Atoms& moving = s.nucleotide(pivot.movingBase);
    const Point3D c = fixed.pairEllipsoids[moving.baseType]->get_Center();
    PairGeometry g;
    g.middle = moving.atomMB.coord;
    g.normal = moving.pairV2;
    g.target = fixed.atomMB.coord + fixed.pairV1 * c.x + fixed.pairV2 * c.y + fixed.pairV3 * c.z;
    g.targetNormal = fixed.pairV2;
    return g;
}

// ln(sum of exp(values)).
double logSumExp(const double* values, int n)
{
    const double top = *std::max_element(values, values + n);
    double sum = 0.0;
    for (int k = 0; k < n; ++k)
        sum += std::exp(values[k] - top);
    return top + std::log(sum);
}

// Picks one of the tries with probability proportional to its weight.
int pickTry(RNAStructure& s, const double* logWeights, double logTotal)
{
    double u = s.drawUniform();
    for (int k = 0; k < PIVOT_TRIES - 1; ++k) {
        u -= std::exp(logWeights[k] - logTotal);
        if (u < 0.0)
            return k;
    }
    return PIVOT_TRIES - 1;
}

}  // namespace

Range pairPivotMove(RNAStructure& s)
{
    s.listPairCandidates();
    if (s.pairCandidates.empty())
        return Range::refusal();
    const PairCandidate pair = drawPairCandidate(s.pairCandidates, s.drawUniform());
    const Pivot pivot = choosePivot(s, pair);
    if (atomCount(pivot.side) <= 0 || !isStretchFree(s, pivot.side))
        return Range::refusal();

    const Point3D& axisFrom = backboneAtom(s, pivot.bond).coord;
    const Point3D& axisTo = backboneAtom(s, pivot.bond + 1).coord;
    const PairGeometry geometry = pairGeometry(s, pivot);

    double angles[PIVOT_TRIES];
    double forward[PIVOT_TRIES];
    for (int k = 0; k < PIVOT_TRIES; ++k) {
        angles[k] = TWO_PI * s.drawUniform();
        forward[k] = geometry.logWeightTurned(AxisRotation(axisFrom, axisTo, angles[k]));
    }
    const double logForward = logSumExp(forward, PIVOT_TRIES);
    const int chosen = pickTry(s, forward, logForward);

    // The reverse proposal: the old state and fresh tries from the new one.
    double reverse[PIVOT_TRIES];
    reverse[0] = geometry.logWeight(geometry.middle, geometry.normal);
    for (int k = 1; k < PIVOT_TRIES; ++k)
        reverse[k] = geometry.logWeightTurned(AxisRotation(axisFrom, axisTo, angles[chosen] + TWO_PI * s.drawUniform()));
    const double logReverse = logSumExp(reverse, PIVOT_TRIES);

    const AxisRotation rotation(axisFrom, axisTo, angles[chosen]);
    Range range = rotateStretch(s, pivot.side, rotation);
    range.logProposalRatio = logForward - forward[chosen] + reverse[0] - logReverse;
    return range;
}
