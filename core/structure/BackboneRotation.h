#pragma once

// Rigid rotations of stretches of backbone, shared by the moves that turn a
// part of a chain about an axis through backbone atoms: the chain-end pivot,
// the crankshaft and the pair pivot.

#include "structure/RNAStructure.h"

// Backbone atoms in chain order: P(i) is number 2i, C4'(i) number 2i + 1
// (indices of the nucleotide array, dummies included). A chain of
// nucleotides first..last spans the atoms 2 first .. 2 (last + 1), the last
// one being the P of its dummy.
Atom& backboneAtom(RNAStructure& s, int number);

// The chain that holds nucleotide i.
const ChainRecord& chainOf(const RNAStructure& s, int i);

// A rotation by an angle about the axis through two points, from the first
// towards the second.
class AxisRotation {
public:
    AxisRotation(const Point3D& from, const Point3D& to, double angle);

    Point3D apply(const Point3D& p) const { return origin + turn(p - origin); }
    Point3D turn(const Point3D& v) const;

    // The same rotation by the rows of its matrix: built once, it turns each
    // of many points with three dot products.
    class Matrix {
    public:
        explicit Matrix(const AxisRotation& r);
        Point3D apply(const Point3D& p) const
        {
            const Point3D d = p - origin;
            return Point3D(rowX.dot(d), rowY.dot(d), rowZ.dot(d)) + origin;
        }

    private:
        Point3D origin, rowX, rowY, rowZ;
    };

private:
    Point3D origin, axis;
    double cosine, sine;
};

// Consecutive backbone atoms firstAtom..lastAtom of one chain.
struct BackboneStretch {
    int firstAtom = 0;
    int lastAtom = 0;
};

// No atom of the stretch is fixed, and no base that the stretch carries
// (every nucleotide whose frame uses one of its atoms) is fixed.
bool isStretchFree(RNAStructure& s, BackboneStretch stretch);

// Rotates the atoms of the stretch, recalculates every nucleotide whose frame
// uses them and returns the range to rescore.
Range rotateStretch(RNAStructure& s, BackboneStretch stretch, const AxisRotation& rotation);

// The side of a chain beyond the backbone bond (bond, bond + 1) that holds
// fewer atoms: the atoms before the bond (the 5' end) or after it (the 3'
// end). Either may be empty at the chain's ends.
BackboneStretch headBefore(const ChainRecord& chain, int bond);
BackboneStretch tailAfter(const ChainRecord& chain, int bond);
BackboneStretch shorterSide(const ChainRecord& chain, int bond);
inline int atomCount(BackboneStretch stretch) { return stretch.lastAtom - stretch.firstAtom + 1; }
