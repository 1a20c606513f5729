/*
 * Fills the text fields of an atom, prints it as a PDB ATOM record, copies it and scores how far
 * it strays from an anchor point. The anchor is the one part that copying leaves out, and an atom
 * without one has no constraint energy. bFactor serves both as a printed column and as the free
 * radius around the anchor.
 */
#include "nucleotide/Atom.h"

#include "geometry/Fatal.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void Atom::setName(const char* text)
{
    // strncpy adds no terminator when text fills the buffer, so the last byte is set by hand; at
    // most four characters remain.
    std::strncpy(name, text, sizeof(name) - 1);
    name[sizeof(name) - 1] = '\0';
}

void Atom::setResName(const char* text)
{
    std::strncpy(resName, text, sizeof(resName) - 1);
    resName[sizeof(resName) - 1] = '\0';
}

namespace {

// Characters of an ATOM record, its line end included, when every field fits
// its columns.
constexpr int PDB_RECORD_LENGTH = 67;

}  // namespace

void Atom::writeToPDB(FILE* file, const Point3D& position) const
{
    char record[256];
    const int length = std::snprintf(record, sizeof(record),
                                     "ATOM  %5d %4s %3s %c%4d    %8.3lf%8.3lf%8.3lf%6.2lf%6.2lf\n", serial, name,
                                     resName, chainId, resSeq, position.x, position.y, position.z, occupancy, bFactor);
    // A NaN prints as "nan" padded to its column, which keeps the record length at 67, so
    // finiteness needs its own test.
    const bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
                        std::isfinite(occupancy) && std::isfinite(bFactor);
    if (length != PDB_RECORD_LENGTH || !finite)
        fatal("atom %d (%s of residue %d, chain %c) at %.3f %.3f %.3f does not fit the columns of a PDB record: "
              "coordinates run from -999.999 to 9999.999 A\n",
              serial, name, resSeq, chainId, position.x, position.y, position.z);
    if (std::fputs(record, file) < 0)
        std::fprintf(stderr, "Error in writing output to pdb file\n");
}

void Atom::copyFieldsFrom(const Atom& other)
{
    coord = other.coord;
    coordSaved = other.coordSaved;
    coordOld = other.coordOld;
    std::memcpy(name, other.name, sizeof(name));
    std::memcpy(resName, other.resName, sizeof(resName));
    chainId = other.chainId;
    fixed = other.fixed;
    serial = other.serial;
    resSeq = other.resSeq;
    occupancy = other.occupancy;
    bFactor = other.bFactor;
}

double Atom::positionConstraintEnergy(const Point3D& position) const
{
    if (!coordInitial_ptr)
        return 0.0;
    const double d = position.distance(*coordInitial_ptr);
    // A radius of 2 and a distance of 5 give 9.
    return d > bFactor ? sqr(d - bFactor) : 0.0;
}
