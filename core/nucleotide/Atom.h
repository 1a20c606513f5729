#pragma once

#include "geometry/Point3D.h"

#include <cstdio>
#include <memory>

// One pseudo-atom (or, in the converter, one real atom) with its current,
// confirmed and best positions and the fields of a PDB ATOM record.
struct Atom {
    Point3D coord;       // current: after a trial move
    Point3D coordSaved;  // best: at the lowest energy since the last frame
    Point3D coordOld;    // confirmed: before the trial move
    std::unique_ptr<Point3D> coordInitial_ptr;  // anchor of a position constraint
    char name[5] = {0};
    char resName[5] = {0};
    char chainId = ' ';
    char fixed = 0;
    int serial = 0;
    int resSeq = 0;
    double occupancy = 0.0;
    double bFactor = 0.0;

    Atom() = default;
    // A copy never owns an anchor.
    Atom(const Atom& other) { copyFieldsFrom(other); }
    Atom& operator=(const Atom& other)
    {
        if (this != &other) {
            copyFieldsFrom(other);
            coordInitial_ptr.reset();
        }
        return *this;
    }

    void setName(const char* text);
    void setResName(const char* text);

    // One PDB ATOM record of this atom at the given position (the writers pass
    // the best or the current copy); a failed write is reported and skipped.
    // A record whose fields do not fit their columns (a coordinate beyond
    // -999.999 to 9999.999, a serial beyond 99999) would be read back wrong:
    // it ends the program with a message that names the atom.
    void writeToPDB(FILE* file, const Point3D& position) const;

    // (d - bFactor)^2 beyond the free radius bFactor around the anchor, else 0.
    double calcPositionConstraintsEnergyAfter() const { return positionConstraintEnergy(coord); }
    double calcPositionConstraintsEnergyBefore() const { return positionConstraintEnergy(coordOld); }

private:
    void copyFieldsFrom(const Atom& other);
    double positionConstraintEnergy(const Point3D& position) const;
};
