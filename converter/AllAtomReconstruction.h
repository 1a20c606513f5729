#pragma once

#include "nucleotide/Nucleotide_Base3Atoms_AA.h"
#include "structure/RNAStructure.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// Every heavy atom of a structure, rebuilt frame by frame: one all-atom model
// per entry of the structure's nucleotide array (dummies included) and the
// libraries they are rebuilt from, the backbone conformers and the geometry
// of each base.
class AllAtomReconstruction {
public:
    // Loads the libraries and names the atoms of every model.
    explicit AllAtomReconstruction(const RNAStructure& structure);

    // Rebuilds every real nucleotide from the structure's current positions;
    // serials run on over all chains from the serial of the first P.
    void rebuild(const RNAStructure& structure);
    // The ATOM records of each chain and its TER, then END; no REMARK, no CONECT.
    void writePDB(const RNAStructure& structure, const std::string& path);
    // The same atoms as the atom_site table of an mmCIF file.
    void writeMmcif(const RNAStructure& structure, const std::string& path);

private:
    std::unique_ptr<RNAConformers_ReadAndStore> backboneConformers;
    std::array<std::unique_ptr<RNAConformers_ReadAndStore>, N_BASE_TYPES> baseCoords;
    std::vector<Nucleotide_Base3Atoms_AA> models;
};
