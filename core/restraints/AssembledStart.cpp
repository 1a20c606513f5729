/*
 * Builds the starting positions of a run from the wanted base pairs. The chains and pairs are
 * renumbered into one gapless model index, an assembler turns them into a placed model, and its
 * atoms are copied back into the nucleotides, which then derive their frames and confirmed copies.
 * Loops of the model can also be turned into shape restraints, which needs the same renumbering in
 * reverse.
 */
#include "restraints/RNAStructureWithRestraints.h"

#include "assembly/AssemblyInput.h"
#include "assembly/FragmentLibrary.h"
#include "assembly/ModelAssembler.h"
#include "geometry/DataDirectory.h"

#include <cstdio>

namespace {

// Sets only the current positions of five atoms; MB and the Old copies follow from initialize().
void placeAtoms(Nucleotide_Base3Atoms& nucleotide, const NucleotideAtoms& atoms)
{
    nucleotide.atomP.coord = atoms[ATOM_P];
    nucleotide.atomC4.coord = atoms[ATOM_C4];
    nucleotide.atomN.coord = atoms[ATOM_N];
    nucleotide.atomC2.coord = atoms[ATOM_C2];
    nucleotide.atomC46.coord = atoms[ATOM_C46];
}

}  // namespace

void RNAStructureWithRestraints::startFromAssembledModel(bool report, bool pairsGiven)
{
    // Nothing has been touched yet, so the structure keeps the positions it had.
    if (wantedPairs.empty()) {
        if (report)
            std::fprintf(stderr, "warning: INITIAL_STRUCTURE: no pairs to build a model from; the run starts from "
                                 "the circle\n");
        return;
    }
    AssemblyInput input;
    std::vector<int> offsets;
    for (const ChainRecord& chain : chains) {
        // Taken before the chain is added, so it is the model index of the chain's first
        // nucleotide.
        offsets.push_back(input.size());
        std::vector<int> types;
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            types.push_back(nucleotides[i].baseType);
        input.addChain(types);
    }
    for (size_t k = 0; k < wantedPairs.size(); ++k)
        input.addPair(offsets[wantedPairs[k].openChain] + wantedPairs[k].openPos,
                      offsets[wantedPairs[k].closeChain] + wantedPairs[k].closePos, k >= nestedWantedPairs);

    const FragmentLibrary library = FragmentLibrary::read(dataPath("./data/loop_fragments.data").c_str());
    ModelAssembler assembler(library);
    const PlacedModel model = assembler.assemble(input);
    if (report) {
        std::fprintf(stderr, "starting from the model assembled from the wanted pairs:\n");
        assembler.printRecords(stderr);
    }
    for (size_t c = 0; c < chains.size(); ++c) {
        const ChainRecord& chain = chains[c];
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            placeAtoms(nucleotides[i], model.atoms(offsets[c] + i - chain.firstNucleotide));
        // The dummy sits right after the chain's last nucleotide and has no model index, so its
        // place is worked out from the last two nucleotides just placed.
        placeDummyAfter(nucleotides[chain.lastNucleotide - 1], nucleotides[chain.lastNucleotide],
                        nucleotides[chain.lastNucleotide + 1]);
    }
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].initialize();
    // A predicted loop may not exist: holding it would hold a wrong structure harder.
    if (loopShapeWeight > 0.0 && pairsGiven) {
        const auto nucleotideOf = [&](int modelIndex) {
            size_t c = 0;
            while (c + 1 < chains.size() && offsets[c + 1] <= modelIndex)
                ++c;
            // With chains at 0 to 9 and from 11 on, the offsets are 0 and 10, and model index 12
            // becomes 11 + 12 - 10 = 13.
            return chains[c].firstNucleotide + modelIndex - offsets[c];
        };
        std::vector<std::vector<int>> loops = assembler.trustedLoops();
        for (std::vector<int>& loop : loops)
            for (int& k : loop)
                k = nucleotideOf(k);
        restrainLoopShapes(loops, SECOND_STRC_WEIGHT_FACTOR * loopShapeWeight);
        if (report)
            std::fprintf(stderr, "loop-shape restraints hold %zu loops of the assembled model\n", loops.size());
    }
}
