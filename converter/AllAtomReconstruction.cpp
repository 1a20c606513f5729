/*
 * Turns a coarse structure into all-atom models, one per nucleotide entry, and prints them as PDB
 * or mmCIF. The constructor loads the libraries and does the work that depends on nucleotide type;
 * rebuild() then loads the current positions, fits backbone and base atoms and numbers them. The
 * write methods print what the last rebuild() left in the models, so each frame needs its
 * rebuild() first.
 */
#include "AllAtomReconstruction.h"

#include "files/OutputFile.h"
#include "files/MmcifWriter.h"
#include "geometry/Arccos.h"
#include "geometry/Fatal.h"

#include <cstdio>

namespace {

const char* const BACKBONE_CONFORMERS_FILE = "./data/backbone_conformers";
const char* const BASE_COORDS_FILE = "./data/%c_baseCoords_selfLC";
constexpr int BACKBONE_ETA_BINS = 10;
constexpr int BACKBONE_THETA_BINS = 10;

std::unique_ptr<RNAConformers_ReadAndStore> loadBaseCoords(int baseType)
{
    // The base letter alone picks the file. The grid is 1 by 1, where the backbone library has 10
    // by 10 bins, so no pseudo-torsion enters the choice of a base.
    char path[64];
    std::snprintf(path, sizeof(path), BASE_COORDS_FILE, conv_baseType2baseName(baseType));
    return std::make_unique<RNAConformers_ReadAndStore>(path, 1, 1);
}

}  // namespace

AllAtomReconstruction::AllAtomReconstruction(const RNAStructure& structure)
{
    std::fprintf(stderr, "all atom reconstruction is ordered, reading backbone conformations:\n");
    backboneConformers =
        std::make_unique<RNAConformers_ReadAndStore>(BACKBONE_CONFORMERS_FILE, BACKBONE_ETA_BINS, BACKBONE_THETA_BINS);
    for (int type = 0; type < N_BASE_TYPES; ++type)
        baseCoords[type] = loadBaseCoords(type);

    models = std::vector<Nucleotide_Base3Atoms_AA>(structure.numberOfNucleotides_with_dummies);
    std::fprintf(stderr, "Full atom reconstruction:\n");
    for (int j = 0; j < structure.numberOfNucleotides_with_dummies; ++j) {
        Nucleotide_Base3Atoms_AA& model = models[j];
        model.init_typeRelated(&structure.nucleotide(j));
        // The models keep plain pointers to libraries owned by this object, so they can be used
        // only while it lives.
        model.backboneConformers = backboneConformers.get();
        if (!structure.isDummy(j))
            model.baseCoords = baseCoords[model.baseType].get();
    }
}

void AllAtomReconstruction::rebuild(const RNAStructure& structure)
{
    // The pseudo-torsions that choose a backbone bin read the arc-cosine table.
    initRemoteFunctions();
    // Positions go into every model, dummies included, before the first fit, so no model is fitted
    // beside one that still holds the previous frame.
    for (int j = 0; j < structure.numberOfNucleotides_with_dummies; ++j)
        models[j].init_coordsRelated(&structure.nucleotide(j));
    for (const ChainRecord& chain : structure.chains)
        for (int j = chain.firstNucleotide; j <= chain.lastNucleotide; ++j) {
            models[j].fitBackboneAtoms();
            models[j].restoreBaseAtoms();
        }
    // Each call starts again from the structure's own first serial, so numbers do not grow from
    // frame to frame; renumberAtoms() returns the serial at which the next nucleotide continues.
    int serial = structure.nucleotide(0).atomP.serial;
    for (const ChainRecord& chain : structure.chains)
        for (int j = chain.firstNucleotide; j <= chain.lastNucleotide; ++j) {
            models[j].assignAtomsProperties();
            serial = models[j].renumberAtoms(serial);
        }
}

void AllAtomReconstruction::writePDB(const RNAStructure& structure, const std::string& path)
{
    OutputFile file(path);
    for (const ChainRecord& chain : structure.chains) {
        for (int j = chain.firstNucleotide; j <= chain.lastNucleotide; ++j)
            models[j].writeToPDB(file.stream());
        file.print("TER   \n");
    }
    file.print("END   \n");
    file.close();
}

void AllAtomReconstruction::writeMmcif(const RNAStructure& structure, const std::string& path)
{
    MmcifWriter writer(path);
    for (const ChainRecord& chain : structure.chains)
        for (int j = chain.firstNucleotide; j <= chain.lastNucleotide; ++j) {
            for (const Atom& atom : models[j].v_backboneAtoms)
                writer.add(atom, atom.coord);
            for (const Atom& atom : models[j].v_baseAtoms)
                writer.add(atom, atom.coord);
        }
    writer.close();
}
