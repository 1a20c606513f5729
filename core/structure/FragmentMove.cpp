#include "structure/RNAStructure.h"

#include "structure/BackboneRotation.h"
#include "structure/BondClosure.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MAX_STRETCH_ATTEMPTS = 100;
constexpr int MIN_STRETCH_SPAN = 2;
constexpr int MAX_STRETCH_SPAN = 40;
// Shorter vectors have no usable direction: the frame of the stretch is
// undefined and the move is refused.
constexpr double MIN_DIRECTION_LENGTH = 1e-6;

// One end of the rigid stretch: its end atom, the end atom's backbone
// neighbour outside the stretch (the anchor) and the atom beyond that (the
// outer atom). The end's bond to its anchor is closed again after the
// displacement only when the outer atom exists.
struct StretchEnd {
    Atom* atom = nullptr;
    Atom* anchor = nullptr;
    Atom* outer = nullptr;

    bool closes() const { return outer != nullptr; }
    double confirmedBondLength() const { return anchor->coordOld.distance(atom->coordOld); }
};

// unit(x), when x is long enough to have a direction.
bool direction(const Point3D& x, Point3D& out)
{
    const double length = x.length();
    if (!(length > MIN_DIRECTION_LENGTH) || !std::isfinite(length))
        return false;
    out = unit(x);
    return true;
}

// The direction in which the chain bends at the anchor of a stretch end: the
// bond direction into the anchor minus the bond direction out of it, read
// along the chain from the outer atom through the anchor to the end atom.
bool bendDirection(const Point3D& atom, const Point3D& anchor, const Point3D& outer, Point3D& out)
{
    return direction(unit(anchor - outer) - unit(atom - anchor), out);
}

bool bendDirections(const StretchEnd& end, Point3D& confirmed, Point3D& current)
{
    return bendDirection(end.atom->coordOld, end.anchor->coordOld, end.outer->coordOld, confirmed) &&
           bendDirection(end.atom->coord, end.anchor->coord, end.outer->coord, current);
}

// Closes the bond of the one end that has an anchor, then puts the other end
// at the stretch's confirmed end-to-end distance from it.
void closeOneEnd(const StretchEnd& closing, Point3D& other, double endToEnd)
{
    Point3D& atom = closing.atom->coord;
    atom.change_distance_asymmetric(closing.anchor->coord, closing.confirmedBondLength());
    other.change_distance_asymmetric(atom, endToEnd);
}

// An orthonormal frame of the stretch: the first axis from end a to end b,
// the second normal to it and to the reference direction r, centred between
// the two ends.
struct StretchFrame {
    Point3D axis1, axis2, axis3, centre;

    bool build(const Point3D& a, const Point3D& b, const Point3D& r)
    {
        if (!direction(b - a, axis1) || !direction(r.cross(axis1), axis2))
            return false;
        axis3 = axis2.cross(axis1);
        centre = (a + b) / 2.0;
        return true;
    }
};

// The rigid motion that carries the confirmed frame of the stretch onto its
// new frame: x goes to to.centre + R (x - from.centre), where R, kept by its
// rows once the frames are built, turns each confirmed axis onto the new one.
class RigidMotion {
public:
    bool build(const Point3D& aOld, const Point3D& bOld, const Point3D& referenceOld, const Point3D& a,
               const Point3D& b, const Point3D& reference)
    {
        if (!from.build(aOld, bOld, referenceOld) || !to.build(a, b, reference))
            return false;
        rowX = from.axis1 * to.axis1.x + from.axis2 * to.axis2.x + from.axis3 * to.axis3.x;
        rowY = from.axis1 * to.axis1.y + from.axis2 * to.axis2.y + from.axis3 * to.axis3.y;
        rowZ = from.axis1 * to.axis1.z + from.axis2 * to.axis2.z + from.axis3 * to.axis3.z;
        return true;
    }

    Point3D apply(const Point3D& x) const
    {
        const Point3D d = x - from.centre;
        return Point3D(rowX.dot(d), rowY.dot(d), rowZ.dot(d)) + to.centre;
    }

private:
    StretchFrame from, to;
    Point3D rowX, rowY, rowZ;
};

// Puts the displaced end atoms back in place: each end that has an outer
// atom keeps its confirmed bond to its anchor, and the ends keep their
// confirmed distance. Finds the rigid motion of the stretch from the ends'
// frames, oriented by the bend of the chain at the closed ends.
bool closeStretchEnds(const StretchEnd& start, const StretchEnd& end, RigidMotion& motion)
{
    Point3D& a = start.atom->coord;
    Point3D& b = end.atom->coord;
    const Point3D& aOld = start.atom->coordOld;
    const Point3D& bOld = end.atom->coordOld;
    const double endToEnd = aOld.distance(bOld);
    Point3D referenceOld, referenceNew;
    if (start.closes() && end.closes()) {
        Point3D startOld, startNew, endOld, endNew;
        if (!bendDirections(start, startOld, startNew) || !bendDirections(end, endOld, endNew))
            return false;
        if (!closeBetweenAnchors(a, b, endToEnd, start.anchor->coord, start.confirmedBondLength(), end.anchor->coord,
                                 end.confirmedBondLength()))
            return false;
        const double sign = startOld.dot(endOld) > 0.0 ? 1.0 : -1.0;
        referenceOld = (startOld + endOld * sign) / 2.0;
        referenceNew = (startNew + endNew * sign) / 2.0;
    } else if (start.closes()) {
        if (!bendDirections(start, referenceOld, referenceNew))
            return false;
        closeOneEnd(start, b, endToEnd);
    } else if (end.closes()) {
        if (!bendDirections(end, referenceOld, referenceNew))
            return false;
        closeOneEnd(end, a, endToEnd);
    } else {
        return false;
    }
    return direction(referenceOld, referenceOld) && direction(referenceNew, referenceNew) &&
           motion.build(aOld, bOld, referenceOld, a, b, referenceNew);
}

bool hasDummyStrictlyBetween(const RNAStructure& s, int lo, int hi)
{
    for (int j = lo + 1; j < hi; ++j)
        if (s.isDummy(j))
            return true;
    return false;
}

// Draws pairs of nucleotides until one spans 2 to 40 positions of one chain
// (the upper end may be the chain's dummy).
bool chooseStretch(RNAStructure& s, int& lo, int& hi)
{
    for (int attempt = 0; attempt < MAX_STRETCH_ATTEMPTS; ++attempt) {
        const int i1 = s.drawNucleotideIndex();
        const int i2 = s.drawNucleotideIndex();
        lo = std::min(i1, i2);
        hi = std::max(i1, i2);
        const int span = hi - lo;
        if (span >= MIN_STRETCH_SPAN && span <= MAX_STRETCH_SPAN && !s.isDummy(lo) &&
            !hasDummyStrictlyBetween(s, lo, hi))
            return true;
    }
    return false;
}

// The start of the stretch: C4'(lo) bound to P(lo), or P(lo) bound to the
// previous nucleotide's C4'.
StretchEnd stretchStart(RNAStructure& s, int lo, bool atC4)
{
    Nucleotide_Base3Atoms& n = s.nucleotide(lo);
    const bool hasPrev = s.hasPrev(lo);
    if (atC4)
        return {&n.atomC4, &n.atomP, hasPrev ? &s.nucleotide(lo - 1).atomC4 : nullptr};
    if (!hasPrev)
        return {&n.atomP, nullptr, nullptr};
    return {&n.atomP, &s.nucleotide(lo - 1).atomC4, &s.nucleotide(lo - 1).atomP};
}

// The end of the stretch: C4'(hi) bound to the next P, or P(hi) bound to
// C4'(hi). A dummy has no C4' in the chain.
StretchEnd stretchEnd(RNAStructure& s, int hi, bool atC4)
{
    Nucleotide_Base3Atoms& n = s.nucleotide(hi);
    if (atC4)
        return {&n.atomC4, &s.nucleotide(hi + 1).atomP, s.isDummy(hi + 1) ? nullptr : &s.nucleotide(hi + 1).atomC4};
    if (s.isDummy(hi))
        return {&n.atomP, nullptr, nullptr};
    return {&n.atomP, &n.atomC4, &s.nucleotide(hi + 1).atomP};
}

}  // namespace

// Every nucleotide of the stretch moves or changes its base frame, and so does
// the one before it when P(lo) moves: none of their atoms may be frozen.
bool RNAStructure::isStretchMovable(int lo, int hi)
{
    for (int j = lo; j <= hi; ++j) {
        Nucleotide_Base3Atoms& n = nucleotide(j);
        if (n.atomP.fixed || n.atomC4.fixed || n.isBaseFixed())
            return false;
    }
    if (hasPrev(lo) && nucleotide(lo - 1).isBaseFixed())
        return false;
    return !(hasNext(hi) && nucleotide(hi + 1).isBaseFixed());
}

// Displaces the two end atoms, closes them to the unmoved chain and carries
// the body of the stretch along rigidly. On failure the end atoms are back in
// their confirmed positions and nothing else has moved.
bool RNAStructure::placeStretch(int lo, int hi, bool startAtC4, bool endAtC4)
{
    const StretchEnd start = stretchStart(*this, lo, startAtC4);
    const StretchEnd end = stretchEnd(*this, hi, endAtC4);
    Point3D& a = start.atom->coord;
    Point3D& b = end.atom->coord;
    a = a + drawStepVector();
    b = b + drawStepVector();
    RigidMotion motion;
    if (!closeStretchEnds(start, end, motion)) {
        a = start.atom->coordOld;
        b = end.atom->coordOld;
        return false;
    }
    const int firstBodyAtom = 2 * lo + (startAtC4 ? 1 : 0) + 1;
    const int lastBodyAtom = 2 * hi + (endAtC4 ? 1 : 0) - 1;
    for (int number = firstBodyAtom; number <= lastBodyAtom; ++number) {
        Atom& atom = backboneAtom(*this, number);
        atom.coord = motion.apply(atom.coord);
    }
    return true;
}

Range RNAStructure::fragmentMove()
{
    int lo = 0;
    int hi = 0;
    if (!chooseStretch(*this, lo, hi) || !isStretchMovable(lo, hi))
        return Range::refusal();
    const bool startAtC4 = drawUniform() >= 0.5;
    const bool endAtC4 = drawUniform() >= 0.5;
    if (endAtC4 && isDummy(hi))
        return Range::refusal();
    if (!placeStretch(lo, hi, startAtC4, endAtC4))
        return Range::refusal();

    // The local terms change up to those of hi, whose bond and angle reach
    // P(hi + 1): no atom of hi + 1 moves.
    Range range;
    range.first = hasPrev(lo) ? lo - 1 : lo;
    range.last = hi;
    // The pair terms change for the nucleotides whose atoms moved: lo - 1
    // only when P(lo) moved (it holds lo - 1's base), never hi + 1. Their
    // frames are the ones that changed.
    range.pairFirst = startAtC4 ? lo : range.first;
    range.pairLast = hi;
    Nucleotide_Base3Atoms::reCalcEach(&nucleotide(range.pairFirst), &nucleotide(range.pairLast) + 1);
    // Every atom of nucleotides lo + 1 .. rigidLast and the P after them
    // belongs to the body.
    range.rigidFirst = lo + 1;
    range.rigidLast = endAtC4 ? hi - 1 : hi - 2;
    return range;
}
