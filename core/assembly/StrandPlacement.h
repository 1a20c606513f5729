#pragma once

#include "assembly/HelixBuilder.h"
#include "assembly/PlacedModel.h"

#include <vector>

// Unpaired nucleotides placed along a path of their backbone: a polyline from
// the C4' before the first of them (or a free start) to the P after the last
// (or a free end), cut into pieces of equal length, one per backbone bond;
// the P of each nucleotide lies at its cut, its C4' half a piece off the
// path beside its cut (so that the backbone zigzags), and its base is that
// of a given nucleotide moved along with its C4'.
class StrandPlacement {
public:
    // Bonds of a free strand (a tail) and of a bent path between two anchors, A.
    static constexpr double FREE_BOND = 3.6;
    // Below this bond length a path between two anchors is bent outwards, A.
    static constexpr double SHORTEST_STRAIGHT_BOND = 3.2;

    explicit StrandPlacement(const HelixBuilder& builder) : builder(builder) {}

    // Whether count nucleotides along the path get bonds no shorter than SHORTEST_STRAIGHT_BOND.
    static bool fitsAlong(const std::vector<Point3D>& path, int count);
    // Nucleotides first ... last on the path, each with the base of bases[k] (its type changed to the model's).
    void placeAlongPath(PlacedModel& model, int first, int last, const std::vector<Point3D>& path,
                        const std::vector<FragmentNucleotide>& bases, int group) const;
    // Nucleotides first ... last between their placed neighbours first - 1 and
    // last + 1: straight when the neighbours lie far enough apart, otherwise
    // bent away from the point `away` so that each bond is FREE_BOND long.
    void placeBetween(PlacedModel& model, int first, int last, const Point3D& away) const;
    // Nucleotides first ... last as a tail of their placed, paired neighbour
    // (first - 1 when after is true, a 3' tail; last + 1 otherwise, a 5'
    // tail): stacked on its helix as the helix would go on, or where that
    // clashes with what is placed, straight in that direction (a unit vector)
    // with bonds FREE_BOND long.
    void placeTail(PlacedModel& model, int first, int last, bool after, const Point3D& direction) const;
    // Nucleotides first ... last on a straight line from start along x, in the group given.
    void placeFree(PlacedModel& model, int first, int last, const Point3D& start, int group) const;

private:
    std::vector<FragmentNucleotide> meanBases(const PlacedModel& model, int first, int last) const;

    const HelixBuilder& builder;
};
