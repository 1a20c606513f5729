#pragma once

#include "geometry/Point3D.h"

#include <vector>

struct Atom;

// The trajectory frame of lowest energy that a structure has written so far:
// its number, its two header energies and its positions, in frame order.
// Frames are compared by their first energy (the one the run lowers, with
// restraint terms); the first of equal frames stays.
class LowestFrame {
public:
    void consider(int frameNumber, double energy, double energyWithoutRestraints, const std::vector<Atom*>& atoms);

    bool empty() const { return number == 0; }
    int frameNumber() const { return number; }
    double energy() const { return frameEnergy; }
    double energyWithoutRestraints() const { return plainEnergy; }
    const std::vector<Point3D>& positions() const { return framePositions; }

private:
    int number = 0;
    double frameEnergy = 0.0;
    double plainEnergy = 0.0;
    std::vector<Point3D> framePositions;
};
