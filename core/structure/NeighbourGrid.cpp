#include "structure/NeighbourGrid.h"

#include <cmath>

namespace {

constexpr int NONE = -1;

}  // namespace

void NeighbourGrid::build(const std::vector<Point3D>& at, const std::vector<bool>& filed, double reach)
{
    cellEdge = reach;
    std::size_t buckets = 16;
    while (buckets < 2 * at.size())
        buckets *= 2;
    bucketMask = buckets - 1;
    bucketHeads.assign(buckets, NONE);
    nextInBucket.assign(at.size(), NONE);
    previousInBucket.assign(at.size(), NONE);
    cells.assign(at.size(), Cell{0, 0, 0});
    positions = at;
    for (std::size_t k = 0; k < at.size(); ++k) {
        if (!filed[k])
            continue;
        cells[k] = cellOf(at[k]);
        link(static_cast<int>(k));
    }
}

NeighbourGrid::Cell NeighbourGrid::cellOf(const Point3D& p) const
{
    return {static_cast<int64_t>(std::floor(p.x / cellEdge)), static_cast<int64_t>(std::floor(p.y / cellEdge)),
            static_cast<int64_t>(std::floor(p.z / cellEdge))};
}

std::size_t NeighbourGrid::bucketOf(const Cell& c) const
{
    const uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull ^
                       static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full ^
                       static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(h ^ (h >> 29)) & bucketMask;
}

void NeighbourGrid::link(int k)
{
    int& head = bucketHeads[bucketOf(cells[k])];
    previousInBucket[k] = NONE;
    nextInBucket[k] = head;
    if (head != NONE)
        previousInBucket[head] = k;
    head = k;
}

void NeighbourGrid::unlink(int k)
{
    const int previous = previousInBucket[k];
    const int next = nextInBucket[k];
    if (previous != NONE)
        nextInBucket[previous] = next;
    else
        bucketHeads[bucketOf(cells[k])] = next;
    if (next != NONE)
        previousInBucket[next] = previous;
}

void NeighbourGrid::move(int k, const Point3D& position)
{
    positions[k] = position;
    const Cell cell = cellOf(position);
    if (cell == cells[k])
        return;
    unlink(k);
    cells[k] = cell;
    link(k);
}

void NeighbourGrid::collectNear(const Point3D& p, double reachSqr, std::vector<int>& out) const
{
    const Cell centre = cellOf(p);
    for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
            for (int64_t dz = -1; dz <= 1; ++dz) {
                const Cell cell{centre.x + dx, centre.y + dy, centre.z + dz};
                // Other cells hashed to the same bucket are skipped.
                for (int k = bucketHeads[bucketOf(cell)]; k != NONE; k = nextInBucket[k])
                    if (cells[k] == cell && positions[k].squaredDistance(p) < reachSqr)
                        out.push_back(k);
            }
        }
    }
}
