#include "structure/NeighbourLists.h"

#include <algorithm>

namespace {

// An entry keeps its reference while it lies closer than this part of the
// skin to it: a little less than half, so that rounding in the distances
// cannot lose a neighbour.
constexpr double MAX_DRIFT_PART_OF_SKIN = 0.49;
// Room of each list at the start (or room for every entry, if there are
// fewer): more than the most compact chain holds within reach + skin of one
// nucleotide (about 120 at the density of a crystal), so that a chain that
// folds up does not enlarge the lists during its steps.
constexpr std::size_t MIN_CAPACITY = 160;

}  // namespace

void NeighbourLists::build(const std::vector<Point3D>& positions, const std::vector<bool>& filed, double reach,
                           double skin)
{
    const double listReach = reach + skin;
    listReachSqr = listReach * listReach;
    maxDriftSqr = MAX_DRIFT_PART_OF_SKIN * skin * MAX_DRIFT_PART_OF_SKIN * skin;
    references = positions;
    referenceGrid.build(positions, filed, listReach);
    found.reserve(positions.size());
    nearReferences.forget();
    nearReferences.reserve(positions.size());
    counts.assign(positions.size(), 0);

    std::vector<std::vector<int>> lists(positions.size());
    std::size_t longest = 0;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        if (!filed[k])
            continue;
        found.clear();
        referenceGrid.collectNear(positions[k], listReachSqr, found);
        for (int l : found)
            if (l != static_cast<int>(k))
                lists[k].push_back(l);
        longest = std::max(longest, lists[k].size());
    }
    capacity = std::max<std::size_t>(std::min(MIN_CAPACITY, positions.size()), 1);
    while (capacity < 2 * longest)
        capacity *= 2;
    members.assign(capacity * positions.size(), 0);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        std::copy(lists[k].begin(), lists[k].end(), members.begin() + static_cast<std::ptrdiff_t>(k * capacity));
        counts[k] = static_cast<int>(lists[k].size());
    }
}

void NeighbourLists::move(int k, const Point3D& p)
{
    if (covers(k, p))
        return;
    references[k] = p;
    renew(k);
}

void NeighbourLists::renew(int k)
{
    referenceGrid.move(k, references[k], nearReferences);
    found.clear();
    referenceGrid.collectNear(references[k], listReachSqr, found, nearReferences);
    found.erase(std::find(found.begin(), found.end(), k));
    while (found.size() > capacity)
        enlarge();
    updatePlacesOf(k);
    std::copy(found.begin(), found.end(), members.begin() + static_cast<std::ptrdiff_t>(slotOf(k)));
    counts[k] = static_cast<int>(found.size());
}

void NeighbourLists::updatePlacesOf(int k)
{
    // Both lists are sorted: one merge finds the entries that leave and
    // those that enter.
    std::size_t next = 0;
    for (int j = 0; j < counts[k]; ++j) {
        const int l = members[slotOf(k) + j];
        for (; next < found.size() && found[next] < l; ++next)
            insert(found[next], k);
        if (next < found.size() && found[next] == l)
            ++next;
        else
            remove(l, k);
    }
    for (; next < found.size(); ++next)
        insert(found[next], k);
}

void NeighbourLists::insert(int into, int k)
{
    if (static_cast<std::size_t>(counts[into]) == capacity)
        enlarge();
    int* first = &members[slotOf(into)];
    int* last = first + counts[into];
    int* at = std::lower_bound(first, last, k);
    std::copy_backward(at, last, last + 1);
    *at = k;
    ++counts[into];
}

void NeighbourLists::remove(int from, int k)
{
    int* first = &members[slotOf(from)];
    int* last = first + counts[from];
    int* at = std::lower_bound(first, last, k);
    std::copy(at + 1, last, at);
    --counts[from];
}

void NeighbourLists::enlarge()
{
    const std::size_t larger = 2 * capacity;
    std::vector<int> moved(larger * counts.size(), 0);
    for (std::size_t k = 0; k < counts.size(); ++k)
        std::copy_n(members.begin() + static_cast<std::ptrdiff_t>(k * capacity), counts[k],
                    moved.begin() + static_cast<std::ptrdiff_t>(k * larger));
    members.swap(moved);
    capacity = larger;
}
