#pragma once

#include "files/OutputFile.h"
#include "geometry/Point3D.h"

#include <string>

struct Atom;

// Writes atoms as the atom_site table of an mmCIF file, one row per atom in
// the order given: the PDB fields of the atom (serial, name, residue name,
// chain letter, residue number, occupancy, B-factor) and the position passed
// with it, three decimals. Columns have no width limit, so serial numbers,
// residue numbers and coordinates of any size keep their values. An optional
// energy is written as a _marlune.energy item.
class MmcifWriter {
public:
    // The data block is named after the file, without folders and extension.
    explicit MmcifWriter(const std::string& path);

    void writeEnergy(double energy);
    void add(const Atom& atom, const Point3D& position);
    // Ends the table and closes the file; a failure ends the program.
    void close();

private:
    void beginAtomTable();

    OutputFile file;
    bool tableBegun = false;
};
