/*
 * Finds the entries within a reach of a point, using cubic cells that are hashed into buckets of
 * doubly linked lists. Cells are as wide as the reach given to build, so a query looks only at the
 * 27 cells around its point; when scansAll() holds, it tests all positions instead. Both ways
 * append indices in increasing order, so callers get the same result from either. Positions are
 * kept twice, in the entries and in the scan array, and move updates both.
 */
#include "structure/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int NONE = -1;

}  // namespace

void NeighbourGrid::build(const std::vector<Point3D>& at, const std::vector<bool>& filed, double reach)
{
    cellEdge = reach;
    std::size_t buckets = 16;
    // Keeps at least two buckets per entry and a power of two, so that the mask can replace a
    // division: 100 entries need 200 and get 256.
    while (buckets < 2 * at.size())
        buckets *= 2;
    bucketMask = buckets - 1;
    bucketHeads.assign(buckets, NONE);
    entries.assign(at.size(), Entry{Point3D(), Cell{0, 0, 0}, NONE, NONE});
    // Entries that are not filed stay at infinity, so the scan never finds them, just as no bucket
    // list holds them.
    scanPositions.assign(at.size(), Point3D(HUGE_VAL, HUGE_VAL, HUGE_VAL));
    for (std::size_t k = 0; k < at.size(); ++k) {
        if (!filed[k])
            continue;
        entries[k].position = at[k];
        scanPositions[k] = at[k];
        entries[k].cell = cellOf(at[k]);
        link(static_cast<int>(k));
    }
}

namespace {

// floor(v) as an integer, for v within the range of int64_t: the truncation,
// less one for a negative v with a fraction. The library floor is a call.
int64_t floorToInteger(double v)
{
    // For -0.5 the truncation gives 0, which is greater, so the result is -1; -2.0 truncates to
    // itself and stays. Plain truncation would merge the cells on both sides of 0.
    const int64_t truncated = static_cast<int64_t>(v);
    return truncated - (static_cast<double>(truncated) > v ? 1 : 0);
}

}  // namespace

NeighbourGrid::Cell NeighbourGrid::cellOf(const Point3D& p) const
{
    return {floorToInteger(p.x / cellEdge), floorToInteger(p.y / cellEdge), floorToInteger(p.z / cellEdge)};
}

void NeighbourGrid::link(int k)
{
    Entry& entry = entries[k];
    int& head = bucketHeads[bucketOf(entry.cell)];
    // New entries go to the head, so the order in a list depends on past moves; the queries sort
    // for this reason.
    entry.previous = NONE;
    entry.next = head;
    if (head != NONE)
        entries[head].previous = k;
    head = k;
}

void NeighbourGrid::unlink(int k)
{
    const Entry& entry = entries[k];
    if (entry.previous != NONE)
        entries[entry.previous].next = entry.next;
    else
        bucketHeads[bucketOf(entry.cell)] = entry.next;
    if (entry.next != NONE)
        entries[entry.next].previous = entry.previous;
}

// The entry must have been filed by build, because unlink takes an entry without a previous one
// for the head of its bucket's list.
void NeighbourGrid::move(int k, const Point3D& position)
{
    entries[k].position = position;
    scanPositions[k] = position;
    const Cell cell = cellOf(position);
    if (cell == entries[k].cell)
        return;
    // Unlinking finds the bucket from the old cell, so it must come before the cell is replaced.
    unlink(k);
    entries[k].cell = cell;
    link(k);
}

bool NeighbourGrid::isAround(const Cell& cell, const Cell& centre)
{
    const auto near = [](int64_t a, int64_t b) { return a - b >= -1 && a - b <= 1; };
    return near(cell.x, centre.x) && near(cell.y, centre.y) && near(cell.z, centre.z);
}

void NeighbourGrid::move(int k, const Point3D& position, CellNeighbourhood& near)
{
    // Read before the move overwrites the cell. A gathered list holds indices, not positions, so
    // it goes stale only when an entry enters or leaves the block: with centre x = 5, a move from
    // 6 to 4 keeps it, one from 6 to 7 drops it.
    const bool wasAround = isAround(entries[k].cell, near.centre);
    move(k, position);
    if (isAround(entries[k].cell, near.centre) != wasAround)
        near.forget();
}

void NeighbourGrid::appendNeighbourhood(const Cell& centre, std::vector<int>& out) const
{
    // The hash of a cell is the XOR of one part per axis, so the y and z parts are computed once
    // and reused for all 27 cells.
    uint64_t hy[3], hz[3];
    for (int d = 0; d < 3; ++d) {
        hy[d] = hashY(centre.y + d - 1);
        hz[d] = hashZ(centre.z + d - 1);
    }
    for (int dx = 0; dx < 3; ++dx) {
        const uint64_t hx = hashX(centre.x + dx - 1);
        for (int dy = 0; dy < 3; ++dy) {
            for (int dz = 0; dz < 3; ++dz) {
                // Two of the 27 cells may share a bucket, yet the comparison of whole cells below
                // adds each entry just once.
                int k = bucketHeads[bucketOfHash(hx ^ hy[dy] ^ hz[dz])];
                if (k == NONE)
                    continue;
                const Cell cell{centre.x + dx - 1, centre.y + dy - 1, centre.z + dz - 1};
                // Other cells hashed to the same bucket are skipped.
                for (; k != NONE; k = entries[k].next)
                    if (entries[k].cell == cell)
                        out.push_back(k);
            }
        }
    }
}

void NeighbourGrid::appendWithin(const Point3D& p, double reachSqr, const std::vector<int>& candidates,
                                 std::vector<int>& out) const
{
    for (int k : candidates)
        if (entries[k].position.squaredDistance(p) < reachSqr)
            out.push_back(k);
}

void NeighbourGrid::appendScanned(const Point3D& p, double reachSqr, std::vector<int>& out) const
{
    const std::size_t first = out.size();
    out.resize(first + scanPositions.size());
    int* found = out.data() + first;
    std::size_t count = 0;
    // Without a branch: each entry is written, and kept by counting it.
    for (std::size_t k = 0; k < scanPositions.size(); ++k) {
        // If only entry 1 of three is near, slot 0 takes 0, then 1, slot 1 takes 2, and the count
        // of 1 trims the result to entry 1. The count never exceeds k, so the writes stay inside
        // the room made above.
        found[count] = static_cast<int>(k);
        count += scanPositions[k].squaredDistance(p) < reachSqr ? 1 : 0;
    }
    out.resize(first + count);
}

void NeighbourGrid::collectNear(const Point3D& p, double reachSqr, std::vector<int>& out) const
{
    if (scansAll()) {
        appendScanned(p, reachSqr, out);
        return;
    }
    // What the caller already had in the output is neither filtered nor sorted. On this path
    // reachSqr must not exceed the square of the cell edge, or entries beyond the 27 cells would
    // be missed.
    const std::size_t first = out.size();
    appendNeighbourhood(cellOf(p), out);
    const auto beyond = [&](int k) { return entries[k].position.squaredDistance(p) >= reachSqr; };
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), beyond), out.end());
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void NeighbourGrid::collectNear(const Point3D& p, double reachSqr, std::vector<int>& out,
                                CellNeighbourhood& near) const
{
    if (scansAll()) {
        appendScanned(p, reachSqr, out);
        return;
    }
    const Cell centre = cellOf(p);
    // Queries from the same cell share one gathered list. Neither build nor the plain move resets
    // it, so changes to the grid between queries must go through the move that takes the
    // neighbourhood, or be followed by forget.
    if (!near.filled || !(near.centre == centre)) {
        near.entries.clear();
        appendNeighbourhood(centre, near.entries);
        // Sorted once here, the entries of every query through it stay in order.
        std::sort(near.entries.begin(), near.entries.end());
        near.centre = centre;
        near.filled = true;
    }
    // Distances are taken from the current positions, so entries that moved within the block are
    // judged correctly.
    appendWithin(p, reachSqr, near.entries, out);
}
