/*
 * Copies an assembled model into a temporary array of the simulator's nucleotides and hands that
 * to the simulator's own PDB writer.
 */
#include "assembly/AssembledModelOutput.h"

#include "files/OutputFile.h"
#include "geometry/Fatal.h"
#include "structure/CoarseGrainedPdbWriter.h"
#include "structure/ResidueLabels.h"

namespace {

// Current and saved position are set together so that the two agree.
void setSaved(Atom& atom, const Point3D& position)
{
    atom.coord = position;
    atom.coordSaved = position;
}

}  // namespace

void writeAssembledModel(const std::string& path, const PlacedModel& model)
{
    const std::vector<int>& lengths = model.input().chainLengths;
    // One extra entry per chain holds its closing dummy: chains of 5 and 4 give 11 entries and the
    // records {0, 4} and {6, 9}. So entry runs ahead of position, which counts model nucleotides
    // only.
    std::vector<Nucleotide_Base3Atoms> nucleotides(model.size() + lengths.size());
    std::vector<ChainRecord> chains;
    int entry = 0, position = 0;
    for (size_t c = 0; c < lengths.size(); ++c) {
        chains.push_back({entry, entry + lengths[c] - 1});
        for (int k = 0; k < lengths[c]; ++k, ++entry, ++position) {
            if (!model.isPlaced(position))
                fatal("nucleotide %d of the assembled model was not placed\n", position + 1);
            Nucleotide_Base3Atoms& nucleotide = nucleotides[entry];
            nucleotide.baseType = model.baseType(position);
            labelNucleotide(nucleotide, chainLetter(static_cast<int>(c)), k + 1, position);
            const NucleotideAtoms& atoms = model.atoms(position);
            setSaved(nucleotide.atomP, atoms[ATOM_P]);
            setSaved(nucleotide.atomC4, atoms[ATOM_C4]);
            setSaved(nucleotide.atomN, atoms[ATOM_N]);
            setSaved(nucleotide.atomC2, atoms[ATOM_C2]);
            setSaved(nucleotide.atomC46, atoms[ATOM_C46]);
            // Stays valid because the array keeps its size; the last nucleotide of a chain points
            // to its dummy.
            nucleotide.next = &nucleotides[entry + 1];
        }
        nucleotides[entry++].baseType = -1;
    }
    OutputFile file(path);
    writeChainsToPDB(file, nucleotides.data(), chains);
    file.close();
}
