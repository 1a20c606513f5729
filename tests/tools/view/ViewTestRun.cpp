/*
 * Builds the trajectory text and the two hairpins that the viewer tests share.
 */
#include "ViewTestRun.h"

#include <cstdio>

std::string trajectoryText(const std::vector<std::vector<PlacedResidue>>& frames)
{
    std::string text;
    char number[64];
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // Frames are numbered from 1 but energies start at zero: the second frame's header is "2 1
        // -10.000000 -10.000000 0.500000". The first prints as -0.000000, which reads back equal
        // to 0.
        std::snprintf(number, sizeof(number), "%zu 1 %.6f %.6f 0.500000\n", f + 1, -10.0 * f, -10.0 * f);
        text += number;
        for (const PlacedResidue& residue : frames[f])
            for (const Point3D& p : residue.atoms) {
                std::snprintf(number, sizeof(number), " %.3f %.3f %.3f", p.x, p.y, p.z);
                text += number;
            }
        text += "\n";
    }
    return text;
}

std::vector<PlacedResidue> pairedHairpin() { return pairedChain("GGGAAUCCC", {{0, 8}, {1, 7}, {2, 6}}); }

std::vector<PlacedResidue> openHairpin() { return pairedChain("GGGAAUCCC", {}); }
