/*
 * Builds linked nucleotides from a structure file chain by chain, and can later move them to the
 * positions of a trajectory frame. The nucleotides vector owns everything including the dummies,
 * while residues points only to the real ones, so indices seen by callers skip the dummies. Both
 * ways of setting positions place the dummies before they initialize the nucleotides.
 */
#include "CoarseGrainedStructure.h"

#include "files/T_read_pdb.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"
#include "structure/RNAStructure.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <cstddef>
#include <cstdio>

namespace {

// The simulator closes a chain of fewer nucleotides with no dummy.
constexpr std::size_t MIN_CHAIN_LENGTH = 3;

bool hasNucleotideName(const T_read_pdb& pdb, int residue)
{
    const Atom& first = pdb.v_atoms[pdb.v_residues[residue].first_atom];
    // The buffer is as large as the original name, so the name fits in it once its spaces are
    // removed.
    char bareName[sizeof(first.resName)];
    return RNAStructure::baseTypeOfResidueName(del_spaces(bareName, first.resName)) >= 0;
}

void requireReadable(const std::string& fileName, const char* role)
{
    std::FILE* file = std::fopen(fileName.c_str(), "r");
    if (!file)
        fatal("cannot read the %s file %s\n", role, fileName.c_str());
    std::fclose(file);
}

}  // namespace

CoarseGrainedStructure::CoarseGrainedStructure(const std::string& fileName, const char* role,
                                               Ellipsoids_ReadAndStore& ellipsoids)
    : name(fileName), roleName(role)
{
    requireReadable(fileName, role);
    T_read_pdb pdb;
    pdb.read_file(fileName.c_str());
    for (int chain = 0; chain < pdb.n_chains; ++chain)
        addChain(pdb, chain, ellipsoids);
    if (residues.empty())
        fatal("the %s file %s holds no nucleotide of A, C, G or U with P, C4', N9/N1, C2 and C6/C4 "
              "in a chain of at least %zu such nucleotides\n",
              role, fileName.c_str(), MIN_CHAIN_LENGTH);
    if (leftOutCount > 0)
        std::fprintf(stderr,
                     "note: %d residue(s) of the %s file %s left out: not A, C, G or U with P, C4', N9/N1, C2 and "
                     "C6/C4, or in a chain of fewer than %zu such nucleotides\n",
                     leftOutCount, role, fileName.c_str(), MIN_CHAIN_LENGTH);
}

void CoarseGrainedStructure::addChain(T_read_pdb& pdb, int chain, Ellipsoids_ReadAndStore& ellipsoids)
{
    pdb.select_chain_for_reading(chain);
    const int firstResidue = pdb.v_chains[chain].first_residue;
    std::vector<std::unique_ptr<Nucleotide_Base3Atoms>> built;
    for (int k = 0; k < pdb.get_n_residues_in_chain(chain); ++k) {
        auto nucleotide = std::make_unique<Nucleotide_Base3Atoms>();
        // Two numberings meet here: the name test takes the residue's index in the whole file, the
        // reader its index in the selected chain. The name is tested first, so residues with other
        // names are never passed to the reader.
        if (hasNucleotideName(pdb, firstResidue + k) && RNAStructure::readNucleotideFromPDB(pdb, k, *nucleotide) == 0)
            built.push_back(std::move(nucleotide));
        else
            ++leftOutCount;
    }
    if (built.size() < MIN_CHAIN_LENGTH) {
        // The loop counted only the rejected residues, so the accepted ones are added when the
        // chain is dropped: 5 residues with 2 accepted give 3 + 2 = 5 left out.
        leftOutCount += static_cast<int>(built.size());
        return;
    }

    auto dummy = std::make_unique<Nucleotide_Base3Atoms>();
    for (std::size_t i = 0; i < built.size(); ++i) {
        // The links are plain pointers to heap objects. Moving the owning unique_ptrs into
        // nucleotides later does not move those objects, so the links stay valid.
        built[i]->prev = i > 0 ? built[i - 1].get() : nullptr;
        built[i]->next = i + 1 < built.size() ? built[i + 1].get() : dummy.get();
    }
    dummy->prev = built.back().get();
    // The dummy's position is derived from the last two nucleotides, which the minimum chain
    // length guarantees to exist.
    RNAStructure::placeDummyAfter(*built[built.size() - 2], *built.back(), *dummy);
    for (auto& nucleotide : built) {
        nucleotide->initialize();
        nucleotide->assignEllipsoidPtrs(&ellipsoids);
        residues.push_back(nucleotide.get());
        nucleotides.push_back(std::move(nucleotide));
    }
    // The dummy goes in directly after its chain; placeFrame depends on this to find the two
    // nucleotides before it.
    nucleotides.push_back(std::move(dummy));
}

void CoarseGrainedStructure::placeFrame(const std::vector<Point3D>& positions)
{
    // The count must match exactly, as the loop below advances through the positions without a
    // further check: 76 nucleotides need 380.
    if (positions.size() != static_cast<std::size_t>(ATOMS_PER_NUCLEOTIDE) * residues.size())
        fatal("a frame of %zu positions given to the %s %s of %zu nucleotides\n", positions.size(), roleName,
              name.c_str(), residues.size());
    const Point3D* next = positions.data();
    for (Nucleotide_Base3Atoms* nucleotide : residues)
        for (Atom* atom : {&nucleotide->atomP, &nucleotide->atomC4, &nucleotide->atomN, &nucleotide->atomC2,
                           &nucleotide->atomC46})
            atom->coord = *next++;
    // Chains are stored one after another, each closed by its dummy.
    for (std::size_t k = 2; k < nucleotides.size(); ++k)
        if (nucleotides[k]->baseType < 0)
            RNAStructure::placeDummyAfter(*nucleotides[k - 2], *nucleotides[k - 1], *nucleotides[k]);
    for (Nucleotide_Base3Atoms* nucleotide : residues)
        nucleotide->initialize();
}
