#include "structure/RNAStructure.h"

#include "files/T_read_pdb.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

bool isPyrimidine(int baseType) { return baseType == 1 || baseType == 3; }

// With position constraints, the occupancy column tells what holds an atom:
// 0 freezes it, a value between 0 and 1 keeps it within bFactor of where the
// file puts it, anything else leaves it free.
void applyPositionConstraint(Atom& atom, int atomsIndex)
{
    if (atom.occupancy == 0.0) {
        atom.fixed = 1;
    } else if (atom.occupancy > 0.0 && atom.occupancy < 1.0) {
        atom.coordInitial_ptr.reset(new (std::nothrow) Point3D(atom.coord));
        if (!atom.coordInitial_ptr)
            fatal("error allocating memory in void RNAStructure::createFromPDB(char*, int) while initiating "
                  "atoms[%d]->coordInitial_ptr\n",
                  atomsIndex);
    }
}

}  // namespace

// Every residue of the file becomes a nucleotide. Faulty residues are counted
// and reported one by one, and the program stops only once the whole file was
// examined, so that one run lists every error.
void RNAStructure::createFromPDB(const char* file_name, int use_position_constraints)
{
    std::fprintf(stderr, "\nreading input pdb file: %s\n", file_name);
    T_read_pdb pdb;
    pdb.read_file(file_name);
    numberOfChains = pdb.n_chains;
    numberOfNucleotides = pdb.n_residues;
    if (numberOfChains > MAX_N_CHAINS)
        fatal("current version allows for simulations systems composed of max %d chains\n"
              "number of chains found in pdb file: %s is %d\n",
              MAX_N_CHAINS, file_name, numberOfChains);
    std::fprintf(stderr, "number of recognized chains: %d\n", numberOfChains);
    std::fprintf(stderr, "number of read nucleotides: %d\n", numberOfNucleotides);
    std::fprintf(stderr, "number of read atoms: %d\n", pdb.n_atoms);

    std::vector<int> lengths;
    std::vector<char> letters;
    for (int c = 0; c < numberOfChains; ++c) {
        lengths.push_back(pdb.get_n_residues_in_chain(c));
        letters.push_back(pdb.get_chain_id(c));
    }
    layOutChains(lengths, letters);
    std::fprintf(stderr, "(in case of error messages nucleotide numbering starts from 1)\n");

    numberOfNucleotides_with_dummies = numberOfChains + numberOfNucleotides;
    allocateTables();

    int errors = 0;
    for (int c = 0; c < numberOfChains; ++c) {
        pdb.select_chain_for_reading(c);
        for (int k = 0; k < lengths[c]; ++k)
            errors += readNucleotideFromPDB(pdb, k, nucleotides[chains[c].firstNucleotide + k]);
    }
    linkNeighbours();
    numberNucleotides();
    for (const ChainRecord& chain : chains)
        errors += placeDummyAfterPDBChain(chain);
    if (errors != 0)
        fatal("\nprogram terminated due to %d error(s) found while reading file %s\n", errors, file_name);

    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i)
            nucleotides[i].initialize();
    if (use_position_constraints)
        applyPositionConstraints();
    readHistograms();
    bindTables();
    std::fprintf(stderr, "DONE\n");
}

int RNAStructure::baseTypeOfResidueName(const char* bareName)
{
    static const char* const names[N_BASE_TYPES][2] = {{"A", "rA"}, {"C", "rC"}, {"G", "rG"}, {"U", "rU"}};
    for (int type = 0; type < N_BASE_TYPES; ++type)
        if (std::strcmp(bareName, names[type][0]) == 0 || std::strcmp(bareName, names[type][1]) == 0)
            return type;
    return -1;
}

int RNAStructure::readNucleotideFromPDB(const T_read_pdb& pdb, int k, Nucleotide_Base3Atoms& nucl)
{
    int errors = 0;
    if (pdb.get_atom_from_selected_chain(&nucl.atomP, k, "P") == 0)
        ++errors;
    if (pdb.get_atom_from_selected_chain(&nucl.atomC4, k, "C4'|C4*") == 0)
        ++errors;
    if (errors != 0) {
        std::fprintf(stderr, "skipping initialization of current nucleotide due to error\n");
        return errors;
    }

    char bareName[sizeof(nucl.atomP.resName)];
    del_spaces(bareName, nucl.atomP.resName);
    nucl.baseType = baseTypeOfResidueName(bareName);
    bool baseComplete = true;
    if (nucl.baseType < 0) {
        std::fprintf(stderr, "unrecognized type of nucleotide, name: %s\n", bareName);
        std::fprintf(stderr, "nucleotide not initiated\n");
        baseComplete = false;
    } else if (pdb.get_atom_from_selected_chain(&nucl.atomN, k, isPyrimidine(nucl.baseType) ? "N1" : "N9") == 0) {
        baseComplete = false;
    }
    if (pdb.get_atom_from_selected_chain(&nucl.atomC2, k, "C2") == 0)
        baseComplete = false;
    if (pdb.get_atom_from_selected_chain(&nucl.atomC46, k, isPyrimidine(nucl.baseType) ? "C4" : "C6") == 0)
        baseComplete = false;

    nucl.atomMB.setName("MB");
    nucl.atomMB.chainId = nucl.atomC4.chainId;
    nucl.atomMB.resSeq = nucl.atomC4.resSeq;
    return baseComplete ? 0 : 1;
}

// The dummy continues the chain by one more step of the backbone: its P lies
// one C4'(last - 1) -> P(last) step beyond C4'(last), and its C4' (which the
// file cannot give) one P(last) -> C4'(last) step beyond that P, so that the
// geometry of the last nucleotide sees a regular continuation.
int RNAStructure::placeDummyAfterPDBChain(const ChainRecord& chain)
{
    if (chain.lastNucleotide - chain.firstNucleotide <= 1) {
        std::fprintf(stderr,
                     "chain %c is to short, terminal part cannot be properly initiated, chain has to be at least 3 "
                     "nucleotides\n",
                     nucleotides[chain.firstNucleotide].atomP.chainId);
        return 1;
    }
    placeDummyAfter(nucleotides[chain.lastNucleotide - 1], nucleotides[chain.lastNucleotide],
                    nucleotides[chain.lastNucleotide + 1]);
    return 0;
}

void RNAStructure::placeDummyAfter(const Nucleotide_Base3Atoms& beforeLast, const Nucleotide_Base3Atoms& last,
                                   Nucleotide_Base3Atoms& dummy)
{
    dummy.atomP.coord = last.atomC4.coord + (last.atomP.coord - beforeLast.atomC4.coord);
    dummy.atomP.coordOld = dummy.atomP.coord;
    dummy.atomC4.coord = dummy.atomP.coord + (last.atomC4.coord - last.atomP.coord);
    dummy.atomC4.coordOld = dummy.atomC4.coord;
    dummy.baseType = -1;
}

void RNAStructure::applyPositionConstraints()
{
    std::fprintf(stderr, "atom position constraints swiched ON\n");
    for (int a = 0; a < static_cast<int>(atoms.size()); ++a)
        applyPositionConstraint(*atoms[a], a);
    // A frozen base holds its sugar and both phosphates that frame it.
    for (const ChainRecord& chain : chains) {
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i) {
            Nucleotide_Base3Atoms& nucl = nucleotides[i];
            if (!nucl.isBaseFixed())
                continue;
            nucl.atomC4.fixed = 1;
            nucl.atomP.fixed = 1;
            nucl.next->atomP.fixed = 1;
        }
    }
}
