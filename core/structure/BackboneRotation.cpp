#include "structure/BackboneRotation.h"

#include <algorithm>
#include <cmath>

Atom& backboneAtom(RNAStructure& s, int number)
{
    // Numbers are never negative: halved and tested as unsigned, without
    // the corrections that signed division needs.
    const unsigned u = static_cast<unsigned>(number);
    Nucleotide_Base3Atoms& n = s.nucleotide(static_cast<int>(u / 2));
    return u % 2 == 0 ? n.atomP : n.atomC4;
}

const ChainRecord& chainOf(const RNAStructure& s, int i)
{
    for (const ChainRecord& chain : s.chains)
        if (i <= chain.lastNucleotide + 1)
            return chain;
    return s.chains.back();
}

AxisRotation::AxisRotation(const Point3D& from, const Point3D& to, double angle)
    : origin(from), axis(unit(to - from)), cosine(std::cos(angle)), sine(std::sin(angle))
{
}

// Rodrigues' formula.
Point3D AxisRotation::turn(const Point3D& v) const
{
    return v * cosine + axis.cross(v) * sine + axis * (axis.dot(v) * (1.0 - cosine));
}

// Rodrigues' formula as a matrix: cos I + sin [axis]x + (1 - cos) axis axis^T.
AxisRotation::Matrix::Matrix(const AxisRotation& r) : origin(r.origin)
{
    const Point3D& a = r.axis;
    const double c = r.cosine;
    const double s = r.sine;
    const double t = 1.0 - c;
    rowX = Point3D(c + t * a.x * a.x, t * a.x * a.y - s * a.z, t * a.x * a.z + s * a.y);
    rowY = Point3D(t * a.y * a.x + s * a.z, c + t * a.y * a.y, t * a.y * a.z - s * a.x);
    rowZ = Point3D(t * a.z * a.x - s * a.y, t * a.z * a.y + s * a.x, c + t * a.z * a.z);
}

namespace {

// The nucleotides whose frames (P(k), C4'(k), P(k + 1)) use an atom of the
// stretch, kept inside the stretch's chain and its dummy.
void carriedNucleotides(const RNAStructure& s, BackboneStretch stretch, int& first, int& last)
{
    const ChainRecord& chain = chainOf(s, stretch.firstAtom / 2);
    first = std::max(chain.firstNucleotide, (stretch.firstAtom - 1) / 2);
    last = std::min(chain.lastNucleotide + 1, stretch.lastAtom / 2);
}

}  // namespace

bool isStretchFree(RNAStructure& s, BackboneStretch stretch)
{
    for (int number = stretch.firstAtom; number <= stretch.lastAtom; ++number)
        if (backboneAtom(s, number).fixed)
            return false;
    int first = 0;
    int last = 0;
    carriedNucleotides(s, stretch, first, last);
    for (int k = first; k <= last; ++k)
        if (!s.isDummy(k) && s.nucleotide(k).isBaseFixed())
            return false;
    return true;
}

Range rotateStretch(RNAStructure& s, BackboneStretch stretch, const AxisRotation& rotation)
{
    const AxisRotation::Matrix turning(rotation);
    for (int number = stretch.firstAtom; number <= stretch.lastAtom; ++number) {
        Atom& atom = backboneAtom(s, number);
        atom.coord = turning.apply(atom.coord);
    }
    int first = 0;
    int last = 0;
    carriedNucleotides(s, stretch, first, last);
    // One nucleotide more on each side for the local terms: its bonds, angles
    // and pseudo-torsions reach the moved atoms. The pair terms and the
    // frames change only for the carried nucleotides.
    const ChainRecord& chain = chainOf(s, first);
    Range range;
    range.first = std::max(chain.firstNucleotide, first - 1);
    range.last = std::min(chain.lastNucleotide + 1, last + 1);
    range.pairFirst = first;
    range.pairLast = last;
    Nucleotide_Base3Atoms::reCalcEach(&s.nucleotide(first), &s.nucleotide(last) + 1);
    // Nucleotide k moves as one body with the stretch when P(k), C4'(k) and
    // P(k + 1) all belong to it.
    range.rigidFirst = (stretch.firstAtom + 1) / 2;
    range.rigidLast = stretch.lastAtom / 2 - 1;
    return range;
}

BackboneStretch headBefore(const ChainRecord& chain, int bond) { return {2 * chain.firstNucleotide, bond - 1}; }

BackboneStretch tailAfter(const ChainRecord& chain, int bond) { return {bond + 2, 2 * (chain.lastNucleotide + 1)}; }

BackboneStretch shorterSide(const ChainRecord& chain, int bond)
{
    const BackboneStretch head = headBefore(chain, bond);
    const BackboneStretch tail = tailAfter(chain, bond);
    return atomCount(tail) <= atomCount(head) ? tail : head;
}
