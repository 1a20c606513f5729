#pragma once

#include "geometry/Point3D.h"

#include <string>
#include <utility>
#include <vector>

// The heavy atoms of one residue of an experimental structure, by name
// without blanks, in file order.
struct AllAtomResidue {
    int baseType = -1;  // A = 0, C = 1, G = 2, U = 3; -1 for any other residue name
    char chain = ' ';   // chain and residue number in the file
    int number = 0;
    std::vector<std::pair<std::string, Point3D>> atoms;
    bool repeatedAtomName = false;  // two records of one name: alternate or merged residues

    // The first atom of that name, or nullptr.
    const Point3D* find(const char* name) const;
    // Whether every name of the list is present.
    bool hasAll(const char* const* names, int count) const;
};
