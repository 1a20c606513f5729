/*
 * Keeps the atoms and the group number of each nucleotide, and counts overlapping nucleotides
 * within a group or between a group and a trial position. Each nucleotide starts in NOT_PLACED;
 * place() sets its atoms and group together, and joinGroups() later merges finished parts.
 */
#include "assembly/PlacedModel.h"

#include <cstdlib>

namespace {

// Atoms of two nucleotides closer than this overlap (A); in experimental
// structures almost no pseudo-atoms of different nucleotides come this close.
constexpr double CLASH_DISTANCE = 2.5;
// No atom of a nucleotide lies farther than half of this from its C4' (A).
constexpr double NUCLEOTIDE_REACH = 20.0;

}  // namespace

// Only the address of the input is kept, so the input must outlive the model.
PlacedModel::PlacedModel(const AssemblyInput& input)
    : source(&input), positions(input.size()), groups(input.size(), NOT_PLACED)
{
}

void PlacedModel::place(int i, const NucleotideAtoms& atoms, int group)
{
    positions[i] = atoms;
    groups[i] = group;
}

void PlacedModel::joinGroups(int from, int to)
{
    // Only the labels change: the atoms must already stand in the frame of the group they join.
    for (int& group : groups)
        if (group == from)
            group = to;
}

// An unpaired nucleotide's partner of -1 matches no index, so only its chain neighbours are
// exempt.
bool PlacedModel::isExempt(int a, int b) const { return std::abs(a - b) <= 1 || source->partner[a] == b; }

bool PlacedModel::overlap(const NucleotideAtoms& a, const NucleotideAtoms& b)
{
    if (a[ATOM_C4].squaredDistance(b[ATOM_C4]) > NUCLEOTIDE_REACH * NUCLEOTIDE_REACH)
        return false;
    for (const Point3D& p : a)
        for (const Point3D& q : b)
            if (p.squaredDistance(q) < CLASH_DISTANCE * CLASH_DISTANCE)
                return true;
    return false;
}

int PlacedModel::clashesOf(const std::vector<int>& nucleotides) const
{
    std::vector<char> listed(size(), 0);
    for (int a : nucleotides)
        listed[a] = 1;
    int count = 0;
    // A pair with both nucleotides listed counts once, from its lower index: with 3 and 7 listed,
    // 3 counts 7 but 7 skips 3.
    for (int a : nucleotides)
        for (int b = 0; b < size(); ++b)
            if (groups[b] == groups[a] && (!listed[b] || b > a) && !isExempt(a, b) &&
                overlap(positions[a], positions[b]))
                ++count;
    return count;
}

int PlacedModel::clashesWith(const std::vector<NucleotideAtoms>& moved, const std::vector<int>& nucleotides,
                             int group) const
{
    int count = 0;
    // moved[k] holds trial atoms for nucleotides[k], so a position can be scored without being
    // stored.
    for (size_t k = 0; k < nucleotides.size(); ++k)
        for (int b = 0; b < size(); ++b)
            if (groups[b] == group && !isExempt(nucleotides[k], b) && overlap(moved[k], positions[b]))
                ++count;
    return count;
}

Point3D PlacedModel::centreOf(int group) const
{
    Point3D sum;
    int count = 0;
    for (int i = 0; i < size(); ++i)
        if (groups[i] == group) {
            sum = sum + positions[i][ATOM_C4];
            ++count;
        }
    return count ? sum / count : sum;
}
