#pragma once

#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "tables/Histogram3D.h"

#include <cstdio>
#include <memory>
#include <string>

// A real nucleotide followed by its chain's dummy, placed by hand: the base
// gets a chosen middle point, N -> C4/C6 axis and plane normal (the pairing
// axes pairV1 and pairV2), the backbone sits behind the base.
struct HandBuiltBase {
    Nucleotide_Base3Atoms nucleotide;
    Nucleotide_Base3Atoms dummy;

    HandBuiltBase(int baseType, const Point3D& middle, const Point3D& axis, const Point3D& normal)
    {
        nucleotide.next = &dummy;
        dummy.prev = &nucleotide;
        nucleotide.baseType = baseType;
        place(middle, axis, normal);
        nucleotide.initialize();
    }
    HandBuiltBase(const HandBuiltBase&) = delete;
    HandBuiltBase& operator=(const HandBuiltBase&) = delete;

    // Moves every atom to the new placement without confirming it.
    void place(const Point3D& middle, const Point3D& axis, const Point3D& normal)
    {
        Nucleotide_Base3Atoms& n = nucleotide;
        n.atomN.coord = middle - axis;
        n.atomC46.coord = middle + axis;
        n.atomC2.coord = n.atomC46.coord + axis.cross(normal);
        n.atomC4.coord = middle - axis * 2.5;
        n.atomP.coord = n.atomC4.coord + normal * 2.0 - axis;
        dummy.atomP.coord = n.atomC4.coord - normal * 2.0 - axis;
        n.calcVectors();
        n.calcLocalBaseFromGlobal();
        n.calcMiddlePoint();
        n.calcPairingVectors();
    }
};

// Writes into the working directory a 3-D table holding value in every cell
// of [-10, 10)^3 and 0 outside.
inline void writeUniformHistogram(const std::string& name, float value)
{
    std::string text = "-10 10 -10 10 -10 10 2 10 0\n";
    for (int i = 0; i < 8; ++i)
        text += std::to_string(i / 4) + " " + std::to_string(i / 2 % 2) + " " + std::to_string(i % 2) + " " +
                std::to_string(value) + "\n";
    FILE* file = std::fopen(name.c_str(), "w");
    std::fputs(text.c_str(), file);
    std::fclose(file);
}

inline std::unique_ptr<Histogram3D> uniformHistogram(const std::string& name, float value)
{
    writeUniformHistogram(name, value);
    auto histogram = std::make_unique<Histogram3D>();
    histogram->initialize(name.c_str());
    return histogram;
}
