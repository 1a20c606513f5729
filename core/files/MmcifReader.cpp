/*
 * Fills the reader's atom, residue and chain tables from an mmCIF file. With gemmi, the file is
 * parsed into a structure, its first model's chains get one letter each, and the residues are
 * appended chain by chain, so the indices in the tables follow from their sizes at that moment.
 * Without gemmi, the same function only ends the program with a message.
 */
#include "files/MmcifReader.h"

#include "files/T_read_pdb.h"
#include "geometry/Fatal.h"

#include <cstdio>
#include <set>
#include <string>

#ifdef MARLUNE_HAS_MMCIF
#include <gemmi/cif.hpp>
#include <gemmi/mmcif.hpp>
#endif

#ifdef MARLUNE_HAS_MMCIF

namespace {

const char* const NO_ATOMS =
    "\ninput file: %s, contains no atoms, a proper mmCIF file is required (an atom_site table with the columns id, "
    "type_symbol, label_alt_id, label_asym_id, Cartn_x, Cartn_y, Cartn_z, occupancy, B_iso_or_equiv and "
    "auth_seq_id)\n";

const char* const CHAIN_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Column 13 holds the second letter of a two-letter element; one-letter
// elements start in column 14, as in " P  " and " C4'".
std::string pdbAtomName(const gemmi::Atom& atom)
{
    std::string name = atom.name;
    // "P" becomes " P  " and "C4'" becomes " C4'". A name of four characters has no room for the
    // shift, and a longer one is cut to its first four.
    if (name.size() < 4 && atom.element.uname()[1] == '\0')
        name = " " + name;
    name.resize(4, ' ');
    return name;
}

std::string pdbResidueName(const std::string& name)
{
    // Short names are set to the right, so "A" becomes "  A"; long ones keep their first three
    // characters.
    return name.size() >= 3 ? name.substr(0, 3) : std::string(3 - name.size(), ' ') + name;
}

// One letter per chain of the model, in chain order.
std::string chainLetters(const gemmi::Model& model, const char* fileName)
{
    // One-letter names are collected before any letter is given out, so a long name cannot take
    // the letter of a later chain. Chains AA, A, B give the letters C, A, B.
    std::set<char> used;
    for (const gemmi::Chain& chain : model.chains)
        if (chain.name.size() == 1)
            used.insert(chain.name[0]);
    std::string letters;
    const char* free = CHAIN_LETTERS;
    for (const gemmi::Chain& chain : model.chains) {
        if (chain.name.size() == 1) {
            letters += chain.name[0];
            continue;
        }
        while (*free && used.count(*free))
            ++free;
        if (!*free)
            fatal("\ninput file: %s, has more chains than one-letter chain names\n", fileName);
        std::fprintf(stderr, "note: chain %s of file %s is read as chain %c\n", chain.name.c_str(), fileName, *free);
        letters += *free;
        // The search pointer still stands on this letter; marking it as used makes the next long
        // name move past it.
        used.insert(*free);
    }
    return letters;
}

void addResidue(const gemmi::Residue& residue, char chainId, T_read_pdb& pdb)
{
    // Taken before the atoms are added, while the table's size is still the index of the residue's
    // first atom.
    pdb.v_residues.push_back({static_cast<int>(pdb.v_atoms.size()), static_cast<int>(residue.atoms.size())});
    const std::string resName = pdbResidueName(residue.name);
    for (const gemmi::Atom& source : residue.atoms) {
        Atom atom;
        atom.serial = source.serial;
        atom.setName(pdbAtomName(source).c_str());
        atom.setResName(resName.c_str());
        atom.chainId = chainId;
        atom.resSeq = residue.seqid.num.value;
        atom.coord = Point3D(source.pos.x, source.pos.y, source.pos.z);
        atom.occupancy = source.occ;
        atom.bFactor = source.b_iso;
        pdb.v_atoms.push_back(atom);
    }
}

gemmi::Structure parseMmcif(const char* fileName)
{
    try {
        return gemmi::make_structure(gemmi::cif::read_file(fileName));
    } catch (const std::exception& error) {
        fatal("\ninput file: %s, cannot be read as mmCIF: %s\n", fileName, error.what());
    }
}

}  // namespace

void readMmcifInto(const char* fileName, T_read_pdb& pdb)
{
    // Opened once only to see that it can be, so that a missing file gives the same message as in
    // the PDB reader.
    std::FILE* file = std::fopen(fileName, "r");
    if (!file)
        fatalOnStdout("error reading file: %s\n", fileName);
    std::fclose(file);
    const gemmi::Structure structure = parseMmcif(fileName);
    if (structure.models.empty())
        fatal(NO_ATOMS, fileName);
    const gemmi::Model& model = structure.models.front();
    const std::string letters = chainLetters(model, fileName);
    for (size_t c = 0; c < model.chains.size(); ++c) {
        const gemmi::Chain& chain = model.chains[c];
        // A chain without residues has no first atom to point at, so it gets no entry; its letter
        // is still counted, which keeps letters[c] in step with model.chains[c].
        if (chain.residues.empty())
            continue;
        pdb.v_chains.push_back({static_cast<int>(pdb.v_atoms.size()), static_cast<int>(chain.residues.size()),
                                static_cast<int>(pdb.v_residues.size())});
        for (const gemmi::Residue& residue : chain.residues)
            addResidue(residue, letters[c], pdb);
    }
    if (pdb.v_atoms.empty())
        fatal(NO_ATOMS, fileName);
}

#else

void readMmcifInto(const char* fileName, T_read_pdb&)
{
    fatal("\ninput file: %s, is an mmCIF file; this build of the programs reads PDB files only (built without "
          "gemmi)\n",
          fileName);
}

#endif
