/*
 * Scores how far atoms stray from a fixed sphere, whose radius is either supplied or derived from
 * the nucleotide count. Radius and centre must be set before scoring, with the centre taken from
 * the current positions. The same loop serves current and confirmed coordinates, so a move is
 * scored as a difference over its range. That works only while centre, radius and weight stay
 * constant, since changing one alters the penalties of unmoved atoms as well.
 */
#include "structure/RNAStructure.h"

#include "nucleotide/StateCopy.h"

#include <cmath>
#include <cstdio>

// A structure of several chains is kept together by a sphere around its
// initial centre of mass: every P, C4' and base N atom outside the sphere
// pays a penalty linear in its distance beyond the surface.

namespace {

// Adds the penalties of C4', N and P of nucleotides first..last (a chain's
// dummy removed from the end) to e.
template <StateCopy S>
void addLimitingSphereEnergy(const RNAStructure& s, int first, int last, double& e)
{
    // Only a dummy has no next. With real nucleotides 0..9 and dummy 10, a range ending at 10 is
    // cut to 9, while one ending at 9 stays whole.
    if (!s.nucleotide(last).next)
        --last;
    for (int k = first; k <= last; ++k) {
        const Nucleotide_Base3Atoms& n = s.nucleotide(k);
        e += s.limitingSpherePenalty(positionOf<S>(n.atomC4));
        e += s.limitingSpherePenalty(positionOf<S>(n.atomN));
        e += s.limitingSpherePenalty(positionOf<S>(n.atomP));
    }
}

template <StateCopy S>
double limitingSphereEnergy(const RNAStructure& s, Range range)
{
    double e = 0.0;
    addLimitingSphereEnergy<S>(s, range.first, range.last, e);
    return e;
}

}  // namespace

void RNAStructure::setLimitingSphereRadius(double r)
{
    limitingSphereRadius = r;
    limitingSphereRadiusSqr = r * r;
    std::fprintf(stderr, "limiting sphere radius value: %lf was provided by the user\n", r);
}

void RNAStructure::setLimitingSphereWeight(double w)
{
    limitingSphereWeight = w;
    std::fprintf(stderr, "weight for limiting sphere penalty: %lf was provided by the user\n", w);
}

void RNAStructure::calcRadiusOfLimitingSphere()
{
    // Zero stands for "not set", so a supplied radius of 0 is replaced by the derived one.
    if (limitingSphereRadius != 0.0) {
        std::fprintf(stderr,
                     "\nlimiting sphere radius wasn't calculated, because it had been provided by the user:  %7.3lf [A]\n",
                     limitingSphereRadius);
        return;
    }
    // One angstrom per nucleotide.
    limitingSphereRadius = numberOfNucleotides;
    // The square must follow each change of the radius, because the penalty tests against it.
    limitingSphereRadiusSqr = limitingSphereRadius * limitingSphereRadius;
    std::fprintf(stderr, "\ncalculated limiting sphere radius: %7.3lf [A]\n", limitingSphereRadius);
}

void RNAStructure::calcCenterOfMass()
{
    Point3D sum;
    for (const ChainRecord& chain : chains) {
        for (int k = chain.firstNucleotide; k <= chain.lastNucleotide; ++k) {
            const Nucleotide_Base3Atoms& n = nucleotide(k);
            sum = sum + n.atomC4.coord;
            sum = sum + n.atomN.coord;
            sum = sum + n.atomP.coord;
        }
    }
    // Unweighted mean of three atoms per nucleotide; the chain loops must visit exactly
    // numberOfNucleotides entries, and at least one.
    centerOfMass = sum / (3.0 * numberOfNucleotides);
}

void RNAStructure::calcRadiusOfGyrationParams()
{
    calcRadiusOfLimitingSphere();
    calcCenterOfMass();
}

double RNAStructure::limitingSpherePenalty(const Point3D& p) const
{
    // Comparing squares spares atoms inside the sphere the square root. With radius 80 and weight
    // 2, an atom 85 from the centre pays 2 * (85 - 80) = 10, and one at exactly 80 pays 0, so the
    // penalty has no jump at the surface.
    const double d2 = centerOfMass.squaredDistance(p);
    if (d2 - limitingSphereRadiusSqr < 0.0)
        return 0.0;
    return limitingSphereWeight * (std::sqrt(d2) - limitingSphereRadius);
}

double RNAStructure::calcRadiusGyrationEnergyAfter(Range range)
{
    return limitingSphereEnergy<StateCopy::Current>(*this, range);
}

double RNAStructure::calcRadiusGyrationEnergyBefore(Range range)
{
    return limitingSphereEnergy<StateCopy::Confirmed>(*this, range);
}

void RNAStructure::calcPartialRadiusGyrationEnergy(Range range)
{
    const double before = calcRadiusGyrationEnergyBefore(range);
    const double after = calcRadiusGyrationEnergyAfter(range);
    // With a confirmed total of 12 and a range that goes from 5 to 7, the new total is 12 - 5 + 7
    // = 14.
    radiusGyrationEnergy = radiusGyrationEnergyBefore - before + after;
}

double RNAStructure::calcTotalRadiusGyrationEnergy()
{
    radiusGyrationEnergy = 0.0;
    // The confirmed total is cleared too, so it has to be set from the new result before the next
    // partial update.
    radiusGyrationEnergyBefore = 0.0;
    for (const ChainRecord& chain : chains)
        addLimitingSphereEnergy<StateCopy::Current>(*this, chain.firstNucleotide, chain.lastNucleotide,
                                                    radiusGyrationEnergy);
    return radiusGyrationEnergy;
}
