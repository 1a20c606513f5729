#pragma once

#include "geometry/Point3D.h"

#include <array>
#include <string>

// The helix-step table: the energy earned by two consecutive canonical pairs
// (i, j) and (i + 1, j - 1) stacked as in a helix, by step, and the lobe
// where a stacked 3' neighbour's base middle point lies in the pairing frame
// of the base before it.
//
// Base types are 0 ... 3 for A, C, G, U. A pair kind is one of the six
// canonical combinations AU, CG, GC, GU, UA, UG (own base first); a step is
// written 5'XY3'/3'X'Y'5' as "XY/X'Y'": X = base i, Y = base i + 1, X' =
// base j, Y' = base j - 1. Read from the other strand the same step is
// "Y'X'/YX"; the table gives both names the same energy. The lobe is written
// like a pairing ellipsoid (amplitude, centre, inverse covariance, outer and
// inner cut-off) under the name STACK.
class HelixStepTable {
public:
    static constexpr int PAIR_KINDS = 6;
    static constexpr int STEPS = PAIR_KINDS * PAIR_KINDS;

    // 0 ... 5, or -1 for bases that do not pair canonically (or are no bases).
    static int pairKind(int ownType, int partnerType)
    {
        constexpr int kinds[4][4] = {{-1, -1, -1, 0}, {-1, -1, 1, -1}, {-1, 2, -1, 3}, {4, -1, 5, -1}};
        return ownType < 0 || ownType > 3 || partnerType < 0 || partnerType > 3 ? -1 : kinds[ownType][partnerType];
    }
    // The step of pairs (x, xPartner) and (y, yPartner), or -1.
    static int step(int x, int xPartner, int y, int yPartner)
    {
        const int first = pairKind(x, xPartner);
        const int second = pairKind(y, yPartner);
        return first < 0 || second < 0 ? -1 : first * PAIR_KINDS + second;
    }
    // The own base and the partner of a pair kind.
    static std::array<int, 2> basesOfKind(int kind);
    // The same step read from the other strand.
    static int mirror(int step);
    // "XY/X'Y'"; parseStepName gives -1 for any other text.
    static std::string stepName(int step);
    static int parseStepName(const char* text);

    // Reads the file (format in data/README.md); a missing step has energy 0.
    // A malformed line ends the program with a message.
    explicit HelixStepTable(const char* path);

    double energy(int step) const { return energies[step]; }
    // With m the Mahalanobis distance from the lobe's centre and c its inner
    // cut-off: 1 - (m / c)^4, flat near the centre and falling to 0 at the
    // cut-off; 0 beyond it.
    double stackFactor(const Point3D& partnerMiddle) const
    {
        const Point3D d = partnerMiddle - centre;
        const double q = (row1.dot(d) * d.x + row2.dot(d) * d.y + row3.dot(d) * d.z) / cutOffSqr;
        return q < 1.0 ? 1.0 - q * q : 0.0;
    }

private:
    std::array<double, STEPS> energies{};
    Point3D centre, row1, row2, row3;  // the lobe: centre and inverse covariance
    double cutOffSqr = 0.0;            // 0: no lobe read
};
