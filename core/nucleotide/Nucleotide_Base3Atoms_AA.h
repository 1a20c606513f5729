#pragma once

#include "geometry/Point3D.h"
#include "nucleotide/Atom.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"

#include <cstdio>
#include <vector>

class RNAConformers_ReadAndStore;

// PDB names of the real atoms, four characters each with their blanks: the
// twelve backbone and sugar atoms, then the base atoms of each base type.
constexpr int N_BACKBONE_ATOMS = 12;
inline constexpr const char* v_backbone_atoms[N_BACKBONE_ATOMS] = {
    " P  ", " OP1", " OP2", " O5'", " C5'", " C4'", " O4'", " C3'", " O3'", " C2'", " O2'", " C1'"};
inline constexpr const char* v_A_atoms[] = {" N9 ", " C8 ", " N7 ", " C5 ", " C6 ",
                                            " N6 ", " N1 ", " C2 ", " N3 ", " C4 "};
inline constexpr const char* v_C_atoms[] = {" N1 ", " C2 ", " O2 ", " N3 ", " C4 ", " N4 ", " C5 ", " C6 "};
inline constexpr const char* v_G_atoms[] = {" N9 ", " C8 ", " N7 ", " C5 ", " C6 ", " O6 ",
                                            " N1 ", " C2 ", " N2 ", " N3 ", " C4 "};
inline constexpr const char* v_U_atoms[] = {" N1 ", " C2 ", " O2 ", " N3 ", " C4 ", " O4 ", " C5 ", " C6 "};

// A coarse-grained nucleotide rebuilt with every heavy atom, for the
// converter's all-atom output. Each frame copies the coarse-grained
// nucleotide's positions and frames, picks the backbone conformer of the
// library that lies nearest to the coarse-grained backbone in the local frame,
// and places the base atoms rigidly in the base's pairing frame.
class Nucleotide_Base3Atoms_AA : public Nucleotide_Base3Atoms {
public:
    std::vector<Atom> v_backboneAtoms;  // in the order of v_backbone_atoms
    std::vector<Atom> v_baseAtoms;      // in the order of the base's name table
    // Shared libraries, owned by the converter: 14-point backbone conformers
    // (the twelve backbone atoms, the base nitrogen, the next P), and the base
    // geometry of this nucleotide's base type (none for a chain's dummy).
    const RNAConformers_ReadAndStore* backboneConformers = nullptr;
    const RNAConformers_ReadAndStore* baseCoords = nullptr;

    // The base type of cg and one named atom per backbone and base atom; once.
    void init_typeRelated(const Nucleotide_Base3Atoms* cg);
    // cg's positions, frames, links and number for one frame; the tables stay
    // unbound, since an all-atom nucleotide is never scored.
    void init_coordsRelated(const Nucleotide_Base3Atoms* cg);
    void fitBackboneAtoms();
    void restoreBaseAtoms();
    // Residue fields: backbone atoms from C4', base atoms from the nitrogen.
    void assignAtomsProperties();
    // Serials from first on, backbone then base; returns the next free serial.
    int renumberAtoms(int first);
    // One ATOM record per atom, at its current position.
    void writeToPDB(FILE* file);

    Point3D calcLocalPointFromGlobal(const Point3D& p);
    Point3D calcGlobalPointFromLocal(const Point3D& l);
    Point3D calcGlobalPointFromLocalUsingParVectors(const Point3D& l) const;

private:
    const RNAConformer& nearestBackboneConformer();
};
