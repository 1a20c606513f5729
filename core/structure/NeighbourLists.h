#pragma once

#include "geometry/Point3D.h"
#include "structure/NeighbourGrid.h"

#include <cstddef>
#include <vector>

// Lists of neighbours with a skin: each filed entry has a reference position
// and lists, in increasing order, every other filed entry whose reference lies
// closer than reach + skin to its own. While every entry lies less than half
// the skin from its reference, each list holds every entry closer than reach,
// so a query reads a list instead of searching cells. An entry that drifts
// that far takes its position as its new reference and only its own list and
// its place in the lists of its neighbours are renewed.
class NeighbourLists {
public:
    // Files entry k at positions[k] for every k with filed[k] set.
    void build(const std::vector<Point3D>& positions, const std::vector<bool>& filed, double reach, double skin);
    bool built() const { return !references.empty(); }
    // Whether the list of entry k, placed at p, holds every filed entry closer
    // than reach to p while the others lie where move() last put them.
    bool covers(int k, const Point3D& p) const { return references[k].squaredDistance(p) < maxDriftSqr; }
    // Filed entry k now lies at p.
    void move(int k, const Point3D& p);

    const int* begin(int k) const { return &members[slotOf(k)]; }
    const int* end(int k) const { return begin(k) + counts[k]; }

private:
    std::size_t slotOf(int k) const { return static_cast<std::size_t>(k) * capacity; }
    // Lists entry k anew around its reference, in its neighbours' lists too.
    void renew(int k);
    // Puts k into the lists of the entries of found that its list lacks, and
    // takes it out of those of the entries that its list holds and found
    // lacks; the entries in both keep k where it is.
    void updatePlacesOf(int k);
    void insert(int into, int k);
    void remove(int from, int k);
    // Doubles the room of every list, keeping what they hold.
    void enlarge();

    NeighbourGrid referenceGrid;  // the references, cell edge reach + skin
    // The cells around the last renewed list, which the next renewals (the
    // moved nucleotides of a confirmed stretch, one after the other) often share.
    NeighbourGrid::CellNeighbourhood nearReferences;
    std::vector<Point3D> references;
    std::vector<int> members;  // list k at k * capacity, counts[k] long
    std::vector<int> counts;
    std::size_t capacity = 0;
    std::vector<int> found;  // scratch of renew, room for every entry
    double listReachSqr = 0.0;
    double maxDriftSqr = 0.0;
};
