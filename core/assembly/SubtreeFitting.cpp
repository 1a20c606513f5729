#include "assembly/SubtreeFitting.h"

#include "assembly/CrossingPairShortfall.h"
#include "assembly/StrandPlacement.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

// The offset of a part's first P from the C4' before it across a chain break, A.
constexpr double BROKEN_LINK_OFFSET = 12.0;
// With crossing pairs to the group, offsets of 1 to this many times that are tried.
constexpr int BROKEN_LINK_STEPS = 6;
// The longest bond of a linker that still counts as unstretched, A.
constexpr double LONGEST_LINKER_BOND = 4.2;

using Rotation = std::array<Point3D, 3>;

// The 24 proper rotations that map the axes of a cube onto its axes.
std::vector<Rotation> cubeRotations()
{
    std::vector<Rotation> rotations;
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders)
        for (int signs = 0; signs < 8; ++signs) {
            Rotation r;
            for (int row = 0; row < 3; ++row) {
                double axis[3] = {0.0, 0.0, 0.0};
                axis[order[row]] = (signs >> row) & 1 ? -1.0 : 1.0;
                r[row] = Point3D(axis[0], axis[1], axis[2]);
            }
            if (r[0].cross(r[1]).dot(r[2]) > 0.0)
                rotations.push_back(r);
        }
    return rotations;
}

// The 26 directions from the centre of a cube to its faces, edges and corners.
std::vector<Point3D> cubeDirections()
{
    std::vector<Point3D> directions;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
                if (x || y || z)
                    directions.push_back(unit(Point3D(x, y, z)));
    return directions;
}

Point3D rotated(const Rotation& r, const Point3D& p) { return {r[0].dot(p), r[1].dot(p), r[2].dot(p)}; }

// How far a linker's backbone reaches with bonds of that length.
double linkerReach(int linker, double bond) { return bond * (2 * linker + 1); }

}  // namespace

void fitSubtree(PlacedModel& model, int first, int last, int part, int into, const SubtreeLink& link)
{
    std::vector<int> members;
    for (int i = first; i <= last; ++i)
        if (model.groupOf(i) == part)
            members.push_back(i);
    const Point3D pivot = model.atoms(first)[ATOM_P];
    const Point3D anchor = model.atoms(link.before)[ATOM_C4];
    const Point3D centre = model.centreOf(into);
    const double reach = link.brokenBefore ? BROKEN_LINK_OFFSET
                                           : linkerReach(link.linkerBefore, StrandPlacement::SHORTEST_STRAIGHT_BOND);
    const double reachAfter = linkerReach(link.linkerAfter, LONGEST_LINKER_BOND);

    // Crossing pairs between the part (its k-th member) and the group it joins.
    std::vector<std::pair<size_t, int>> crossing;
    for (const auto& [a, b] : model.input().crossingPairs)
        for (size_t k = 0; k < members.size(); ++k) {
            if (members[k] == a && model.groupOf(b) == into)
                crossing.emplace_back(k, b);
            if (members[k] == b && model.groupOf(a) == into)
                crossing.emplace_back(k, a);
        }

    // Across a chain break the part may stand farther off, where its crossing pairs reach the group.
    std::vector<double> offsets = {reach};
    for (int step = 2; link.brokenBefore && !crossing.empty() && step <= BROKEN_LINK_STEPS; ++step)
        offsets.push_back(step * BROKEN_LINK_OFFSET);

    std::vector<NucleotideAtoms> moved(members.size()), best;
    std::tuple<int, double, double, double> bestScore;
    for (const double offset : offsets)
    for (const Rotation& rotation : cubeRotations())
        for (const Point3D& direction : cubeDirections()) {
            const Point3D target = anchor + direction * offset;
            Point3D sum;
            for (size_t k = 0; k < members.size(); ++k) {
                for (int a = 0; a < PSEUDO_ATOMS; ++a)
                    moved[k][a] = rotated(rotation, model.atoms(members[k])[a] - pivot) + target;
                sum = sum + moved[k][ATOM_C4];
            }
            double stretch = 0.0;
            if (link.after >= 0 && !link.brokenAfter)
                stretch = std::max(0.0, moved.back()[ATOM_C4].distance(model.atoms(link.after)[ATOM_P]) - reachAfter);
            double shortfall = 0.0;
            for (const auto& [k, b] : crossing)
                shortfall += std::max(0.0, moved[k][ATOM_C4].distance(model.atoms(b)[ATOM_C4]) - PAIRED_C4_DISTANCE);
            const std::tuple<int, double, double, double> score(
                model.clashesWith(moved, members, into), shortfall, stretch,
                (sum / static_cast<double>(members.size())).distance(centre));
            if (best.empty() || score < bestScore) {
                best = moved;
                bestScore = score;
            }
        }
    for (size_t k = 0; k < members.size(); ++k)
        model.place(members[k], best[k], part);
    model.joinGroups(part, into);
}
