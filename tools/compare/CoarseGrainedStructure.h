#pragma once

#include "nucleotide/Nucleotide_Base3Atoms.h"

#include <memory>
#include <string>
#include <vector>

class Ellipsoids_ReadAndStore;
class T_read_pdb;

// A structure file, coarse-grained or all-atom, read into the programs' model
// nucleotides: every residue of A, C, G or U that holds P, C4', the base
// nitrogen, C2 and C4/C6 becomes a nucleotide, read as the simulator reads a
// PDB file; each chain is closed by its dummy, and the nucleotides are
// initialized and bound to the pairing ellipsoids. Other residues (water,
// ions, ligands, modified or incomplete nucleotides), and the nucleotides of
// a chain that keeps fewer than 3 of them, are left out and counted.
class CoarseGrainedStructure {
public:
    // role names the file in messages ("model", "reference"). A file that
    // cannot be read, or that holds no nucleotide to compare, ends the program.
    CoarseGrainedStructure(const std::string& fileName, const char* role, Ellipsoids_ReadAndStore& ellipsoids);
    CoarseGrainedStructure(const CoarseGrainedStructure&) = delete;
    CoarseGrainedStructure& operator=(const CoarseGrainedStructure&) = delete;

    // The nucleotides, in file order.
    int size() const { return static_cast<int>(residues.size()); }
    Nucleotide_Base3Atoms& residue(int i) { return *residues[i]; }
    const Nucleotide_Base3Atoms& residue(int i) const { return *residues[i]; }
    int leftOut() const { return leftOutCount; }
    const std::string& fileName() const { return name; }
    const char* role() const { return roleName; }

    // Moves the nucleotides to the positions of a trajectory frame (P, C4',
    // base nitrogen, C2, C4/C6 per nucleotide, ATOMS_PER_NUCLEOTIDE * size()
    // of them): each chain's dummy follows its last nucleotide and every
    // nucleotide's frames are computed anew, as for a structure read from a file.
    static constexpr int ATOMS_PER_NUCLEOTIDE = 5;
    void placeFrame(const std::vector<Point3D>& positions);

private:
    void addChain(T_read_pdb& pdb, int chain, Ellipsoids_ReadAndStore& ellipsoids);

    std::string name;
    const char* roleName;
    std::vector<std::unique_ptr<Nucleotide_Base3Atoms>> nucleotides;  // chains, each closed by its dummy
    std::vector<Nucleotide_Base3Atoms*> residues;                     // the real nucleotides
    int leftOutCount = 0;
};
