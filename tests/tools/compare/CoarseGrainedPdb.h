#pragma once

#include "geometry/Point3D.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// One residue of a hand-made coarse-grained PDB file: P, C4', N9/N1, C2, C6/C4.
struct PlacedResidue {
    char chain = 'A';
    int number = 1;
    char base = 'G';
    std::array<Point3D, 5> atoms;
};

// The residues as the simulator writes them: ATOM records chain by chain,
// each chain closed by TER, then END.
std::string coarseGrainedPdb(const std::vector<PlacedResidue>& residues);

// One chain A numbered from 1 with the given bases: every residue alone,
// 100 A from the others, except the second residue of each pair, which faces
// the first one as its Watson-Crick partner for the test tables.
std::vector<PlacedResidue> pairedChain(const std::string& sequence, const std::vector<std::pair<int, int>>& pairs);

// Every atom moved by p -> rotation * p + shift (rotation given by rows).
std::vector<PlacedResidue> movedRigidly(std::vector<PlacedResidue> residues, const std::array<Point3D, 3>& rotation,
                              const Point3D& shift);

// Rotation by angle (radians) about a unit axis, as matrix rows.
std::array<Point3D, 3> rotationAbout(const Point3D& axis, double angle);
