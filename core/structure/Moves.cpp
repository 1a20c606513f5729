#include "structure/RNAStructure.h"

#include "geometry/Fatal.h"
#include "structure/BondClosure.h"

#include <algorithm>

namespace {

// Step vectors are drawn from a ball of this radius and scaled by the
// temperature, so that the steps shrink as a run cools.
constexpr double STEP_RADIUS = 0.9;
// Bonds next to a moved pair are restored only while the pair's two outer
// neighbours are closer than this.
constexpr double RESTORATION_REACH = 11.0;

// A bond length within 0.5 A of the bond's confirmed length, kept inside the
// window of lengths that the bond may take.
double perturbedBondLength(const Atom& a, const Atom& b, double u, double shortest, double longest)
{
    return std::clamp(a.coordOld.distance(b.coordOld) + (u - 0.5), shortest, longest);
}

}  // namespace

Point3D RNAStructure::getVector(double r)
{
    Point3D v;
    do {
        const double u1 = drawUniform();
        const double u2 = drawUniform();
        const double u3 = drawUniform();
        v = Point3D((2.0 * u1 - 1.0) * r, (2.0 * u2 - 1.0) * r, (2.0 * u3 - 1.0) * r);
    } while (v.squaredLength() > r * r);
    return v;
}

Point3D RNAStructure::drawStepVector() { return getVector(STEP_RADIUS) * temperature; }

// Target of the bond P(k)-C4'(k).
double RNAStructure::drawBondLengthPC4(int k)
{
    const Nucleotide_Base3Atoms& n = nucleotide(k);
    return perturbedBondLength(n.atomP, n.atomC4, drawUniform(), 3.3, 4.0);
}

// Target of the bond C4'(k)-P(k+1).
double RNAStructure::drawBondLengthC4P(int k)
{
    return perturbedBondLength(nucleotide(k).atomC4, nucleotide(k + 1).atomP, drawUniform(), 3.0, 4.0);
}

Range RNAStructure::oneAtomMove() { return oneAtomMove(drawNucleotideIndex()); }

Range RNAStructure::oneAtomMove(int k)
{
    Nucleotide_Base3Atoms& n = nucleotide(k);
    const Point3D v = drawStepVector();
    bool movedC4 = false;
    if (drawUniform() >= 0.5) {
        if (n.atomC4.fixed)
            return Range::refusal();
        if (hasNext(k)) {
            n.atomC4.coord = n.atomC4.coord + v;
            movedC4 = true;
        }
    } else {
        if (n.atomP.fixed)
            return Range::refusal();
        n.atomP.coord = n.atomP.coord + v;
    }
    Range range;
    range.last = k;
    range.pairLast = k;
    n.reCalc();
    range.first = k;
    range.pairFirst = k;
    if (hasPrev(k)) {
        range.first = k - 1;
        if (!movedC4) {
            nucleotide(k - 1).reCalc();
            range.pairFirst = k - 1;
        }
    }
    return range;
}

Range RNAStructure::twoAtomsMove()
{
    const int k = drawNucleotideIndex();
    return drawUniform() < 0.5 ? twoAtomsMove_P_C4(k) : twoAtomsMove_C4_P(k);
}

Range RNAStructure::twoAtomsMove_P_C4(int k)
{
    Atom& p = nucleotide(k).atomP;
    Atom& c4 = nucleotide(k).atomC4;
    const Point3D vP = drawStepVector();
    const Point3D vC = drawStepVector();
    if (!p.fixed)
        p.coord = p.coord + vP;
    if (!c4.fixed && hasNext(k))
        c4.coord = c4.coord + vC;
    if (p.fixed && c4.fixed)
        return Range::refusal();
    if (!p.fixed && !c4.fixed)
        restoreBondsAroundP_C4(k);

    Range range;
    range.last = k;
    range.pairLast = k;
    nucleotide(k).reCalc();
    range.first = k;
    range.pairFirst = k;
    if (hasPrev(k)) {
        nucleotide(k - 1).reCalc();
        range.first = k - 1;
        range.pairFirst = k - 1;
    }
    return range;
}

// Restores the bonds of the moved pair P(k), C4'(k) to perturbed confirmed
// lengths.
void RNAStructure::restoreBondsAroundP_C4(int k)
{
    Point3D& p = nucleotide(k).atomP.coord;
    Point3D& c4 = nucleotide(k).atomC4.coord;
    if (!hasPrev(k)) {
        const double lengthPC4 = drawBondLengthPC4(k);
        const double lengthC4P = drawBondLengthC4P(k);
        c4.change_distance_asymmetric(nucleotide(k + 1).atomP.coord, lengthC4P);
        p.change_distance_asymmetric(c4, lengthPC4);
        return;
    }
    const Point3D& c4Before = nucleotide(k - 1).atomC4.coord;
    if (!hasNext(k)) {
        p.change_distance_asymmetric(c4Before, drawBondLengthC4P(k - 1));
        return;
    }
    const Point3D& pAfter = nucleotide(k + 1).atomP.coord;
    if (c4Before.distance(pAfter) >= RESTORATION_REACH)
        return;
    const double lengthPC4 = drawBondLengthPC4(k);
    const double lengthBefore = drawBondLengthC4P(k - 1);
    const double lengthAfter = drawBondLengthC4P(k);
    closeBetweenAnchors(p, c4, lengthPC4, c4Before, lengthBefore, pAfter, lengthAfter);
}

Range RNAStructure::twoAtomsMove_C4_P(int k)
{
    if (!hasNext(k))
        return Range::refusal();
    Atom& c4 = nucleotide(k).atomC4;
    Atom& p = nucleotide(k + 1).atomP;
    const Point3D vC = drawStepVector();
    const Point3D vP = drawStepVector();
    if (!c4.fixed)
        c4.coord = c4.coord + vC;
    if (!p.fixed)
        p.coord = p.coord + vP;
    if (c4.fixed && p.fixed)
        return Range::refusal();
    if (!c4.fixed && !p.fixed)
        restoreBondsAroundC4_P(k);

    nucleotide(k).reCalc();
    nucleotide(k + 1).reCalc();
    Range range;
    range.first = hasPrev(k) ? k - 1 : k;
    range.last = k + 1;
    range.pairFirst = k;
    range.pairLast = k + 1;
    return range;
}

// Restores the bonds of the moved pair C4'(k), P(k+1) to perturbed confirmed
// lengths.
void RNAStructure::restoreBondsAroundC4_P(int k)
{
    Point3D& c4 = nucleotide(k).atomC4.coord;
    Point3D& p = nucleotide(k + 1).atomP.coord;
    const Point3D& pBefore = nucleotide(k).atomP.coord;
    if (isDummy(k + 1)) {
        const double lengthC4P = drawBondLengthC4P(k);
        const double lengthPC4 = drawBondLengthPC4(k);
        c4.change_distance_asymmetric(pBefore, lengthPC4);
        p.change_distance_asymmetric(c4, lengthC4P);
        return;
    }
    const Point3D& c4After = nucleotide(k + 1).atomC4.coord;
    if (pBefore.distance(c4After) >= RESTORATION_REACH)
        return;
    const double lengthC4P = drawBondLengthC4P(k);
    const double lengthBefore = drawBondLengthPC4(k);
    const double lengthAfter = drawBondLengthPC4(k + 1);
    closeBetweenAnchors(c4, p, lengthC4P, pBefore, lengthBefore, c4After, lengthAfter);
}

Range RNAStructure::sampleNitrogenLocation()
{
    int k = drawNucleotideIndex();
    while (isDummy(k))
        k = drawNucleotideIndex();
    // The whole base is replaced, so a frozen base atom of any of the three
    // keeps it in place.
    if (nucleotide(k).isBaseFixed())
        return Range::refusal();
    Range range;
    range.first = range.last = range.pairFirst = range.pairLast = k;
    range.kind = MOVE_NITROGEN;
    nucleotide(k).changeBaseConformer();
    return range;
}

Range RNAStructure::rotateInside() { fatal("calling of inactivated function RNAStructure::rotateInside()\n"); }
