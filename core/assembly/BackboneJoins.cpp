/*
 * Walks along the chains and shifts a P whose bond to either neighbouring C4' is out of range.
 * Only P atoms move, so one repair never disturbs the next.
 */
#include "assembly/BackboneJoins.h"

#include <algorithm>
#include <cmath>

namespace {

// The point nearest to p at distance r1 from a and r2 from b.
Point3D nearestAtDistances(const Point3D& p, const Point3D& a, double r1, const Point3D& b, double r2)
{
    const double d = a.distance(b);
    const Point3D u = unit(b - a);
    if (d >= r1 + r2)
        return a + u * (d * r1 / (r1 + r2));
    // Distance from a to the plane of the circle where both spheres meet: r1 = 4, r2 = 3, d = 5
    // give 3.2, and a circle of radius 2.4.
    const double along = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    const double height = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const Point3D centre = a + u * along;
    return centre + perpendicularTowards(u, p - centre) * height;
}

}  // namespace

void repairBackboneJoins(PlacedModel& model)
{
    for (int i = 1; i < model.size(); ++i) {
        if (model.input().breaksAfter(i - 1))
            continue;
        NucleotideAtoms atoms = model.atoms(i);
        const Point3D& before = model.atoms(i - 1)[ATOM_C4];
        const double r1 = atoms[ATOM_P].distance(before);
        const double r2 = atoms[ATOM_P].distance(atoms[ATOM_C4]);
        const double inside1 = std::clamp(r1, SHORTEST_BOND, LONGEST_BOND);
        const double inside2 = std::clamp(r2, SHORTEST_BOND, LONGEST_BOND);
        // An exact comparison works, as clamp returns a value within the limits unchanged.
        if (inside1 == r1 && inside2 == r2)
            continue;
        atoms[ATOM_P] = nearestAtDistances(atoms[ATOM_P], before, inside1, atoms[ATOM_C4], inside2);
        model.place(i, atoms, model.groupOf(i));
    }
}
