/*
 * Threads a run of unpaired nucleotides along a polyline and writes their atoms into the model.
 * The other placement methods only choose the polyline, the bases and the group, then hand them to
 * placeAlongPath, which cuts the path into equal bonds; placeTail does so only when stacking on
 * the neighbour's helix clashes. The neighbours a run hangs on must already be placed, because
 * their C4' and P atoms are read as the ends of the path.
 */
#include "assembly/StrandPlacement.h"

#include <cmath>

namespace {

// Each C4' stands this part of a bond's length off the path, all to one side:
// the backbone zigzags, since P, C4' and the next P in a line leave the frame
// of the nucleotide's base undefined.
constexpr double ZIGZAG_OFFSET = 0.5;
// The side the C4' atoms stand on, as far as it leans off the path.
const Point3D ZIGZAG_SIDE(0.0, 0.0, 1.0);

// The point at that arc length along the polyline (its end beyond it).
Point3D pointAlong(const std::vector<Point3D>& path, double length)
{
    // Walks the pieces, using up length as it goes. Pieces of zero length are stepped over, which
    // avoids a division by zero, and a length that rounding pushes past the end gives the last
    // point. The path must hold at least one point.
    for (size_t k = 1; k < path.size(); ++k) {
        const double piece = path[k].distance(path[k - 1]);
        if (length <= piece && piece > 0.0)
            return path[k - 1] + (path[k] - path[k - 1]) * (length / piece);
        length -= piece;
    }
    return path.back();
}

double lengthOf(const std::vector<Point3D>& path)
{
    double length = 0.0;
    for (size_t k = 1; k < path.size(); ++k)
        length += path[k].distance(path[k - 1]);
    return length;
}

}  // namespace

bool StrandPlacement::fitsAlong(const std::vector<Point3D>& path, int count)
{
    // Three nucleotides make 7 bonds, so they need a path of at least 22.4 A.
    return lengthOf(path) >= SHORTEST_STRAIGHT_BOND * (2 * count + 1);
}

void StrandPlacement::placeAlongPath(PlacedModel& model, int first, int last, const std::vector<Point3D>& path,
                                     const std::vector<FragmentNucleotide>& bases, int group) const
{
    const int count = last - first + 1;
    // For two nucleotides the path is cut into 5 bonds: the P atoms lie at 1 and 3, the C4' cuts
    // at 2 and 4, and 5 is the end anchor.
    const double bond = lengthOf(path) / (2 * count + 1);
    for (int t = 0; t < count; ++t) {
        const FragmentNucleotide& base = bases[t];
        const double along = bond * (2 * t + 2);
        // The chord between the P cuts on either side, so that at a corner the zigzag leans off
        // both legs.
        const Point3D heading = pointAlong(path, along + bond) - pointAlong(path, along - bond);
        Point3D c4 = pointAlong(path, along);
        // Where the path folds back on itself or has no length there is no heading, and the C4'
        // stays on the path.
        if (heading.squaredLength() > 1e-12)
            c4 = c4 + perpendicularTowards(heading, ZIGZAG_SIDE) * (ZIGZAG_OFFSET * bond);
        FragmentNucleotide placed = base;
        for (Point3D& atom : placed.atoms)
            atom = atom + (c4 - base.atoms[ATOM_C4]);
        // Set after the shift, which moved the P along with the base; the P belongs to the path.
        placed.atoms[ATOM_P] = pointAlong(path, bond * (2 * t + 1));
        model.place(first + t, builder.withType(placed, model.baseType(first + t)), group);
    }
}

std::vector<FragmentNucleotide> StrandPlacement::meanBases(const PlacedModel& model, int first, int last) const
{
    std::vector<FragmentNucleotide> bases;
    for (int i = first; i <= last; ++i)
        bases.push_back(builder.nucleotideOfType(model.baseType(i)));
    return bases;
}

void StrandPlacement::placeBetween(PlacedModel& model, int first, int last, const Point3D& away) const
{
    const Point3D from = model.atoms(first - 1)[ATOM_C4];
    const Point3D to = model.atoms(last + 1)[ATOM_P];
    const int bonds = 2 * (last - first + 1) + 1;
    std::vector<Point3D> path = {from, to};
    if (from.distance(to) < SHORTEST_STRAIGHT_BOND * bonds) {
        // The two legs are each half the bonds long, and Pythagoras gives the height of the bend.
        // One nucleotide with anchors 6 A apart has 3 bonds: half is 5.4, the height about 4.49,
        // and the bent path 10.8 A.
        const double half = FREE_BOND * bonds / 2.0;
        const double height = std::sqrt(std::max(0.0, half * half - from.squaredDistance(to) / 4.0));
        const Point3D middle = (from + to) * 0.5;
        path.insert(path.begin() + 1, middle + perpendicularTowards(to - from, middle - away) * height);
    }
    placeAlongPath(model, first, last, path, meanBases(model, first, last), model.groupOf(first - 1));
}

void StrandPlacement::placeTail(PlacedModel& model, int first, int last, bool after, const Point3D& direction) const
{
    const int neighbour = after ? first - 1 : last + 1;
    const int count = last - first + 1;
    std::vector<NucleotideAtoms> stacked = builder.stackedStrand(model, neighbour, count, after ? 1 : -1);
    std::vector<int> tail;
    // Listed outwards from the neighbour, so tail[k] and stacked[k] must stay in step; before a
    // neighbour the indices fall.
    for (int t = 1; t <= count; ++t)
        tail.push_back(neighbour + (after ? t : -t));
    if (model.clashesWith(stacked, tail, model.groupOf(neighbour)) == 0) {
        for (size_t k = 0; k < tail.size(); ++k)
            model.place(tail[k], stacked[k], model.groupOf(neighbour));
        return;
    }
    const Point3D reach = direction * (FREE_BOND * (2 * count + 1));
    // The path always runs from first to last, so a tail before its neighbour starts at the far
    // end and finishes at the neighbour's P.
    const Point3D from = after ? model.atoms(neighbour)[ATOM_C4] : model.atoms(neighbour)[ATOM_P] + reach;
    const Point3D to = after ? from + reach : model.atoms(neighbour)[ATOM_P];
    placeAlongPath(model, first, last, {from, to}, meanBases(model, first, last), model.groupOf(neighbour));
}

void StrandPlacement::placeFree(PlacedModel& model, int first, int last, const Point3D& start, int group) const
{
    const Point3D end = start + Point3D(FREE_BOND * (2 * (last - first + 1) + 1), 0.0, 0.0);
    placeAlongPath(model, first, last, {start, end}, meanBases(model, first, last), group);
}
