/*
 * Formats atoms as rows of an mmCIF table through an OutputFile. The constructor writes the block
 * name, the first add() writes the column heads and each add() one row; close() ends the table and
 * publishes the file. An energy has to be written before the first atom, or it would land between
 * the rows.
 */
#include "files/MmcifWriter.h"

#include "geometry/TextHelpers.h"
#include "nucleotide/Atom.h"

#include <cctype>

namespace {

// The order is that of the values in add(): 18 names here, 18 values in each row there. A change
// to one needs the same change in the other.
const char* const ATOM_SITE_COLUMNS[] = {
    "group_PDB",    "id",         "type_symbol",  "label_atom_id",     "label_alt_id", "label_comp_id",
    "label_asym_id", "label_entity_id", "label_seq_id", "pdbx_PDB_ins_code", "Cartn_x",     "Cartn_y",
    "Cartn_z",      "occupancy",  "B_iso_or_equiv", "auth_seq_id",     "auth_asym_id", "pdbx_PDB_model_num"};

// The element of a nucleotide atom: the first letter of its name (C, N, O, P).
char elementOf(const char* bareName)
{
    return std::isalpha(static_cast<unsigned char>(bareName[0])) ? bareName[0] : 'X';
}

// Names with a prime (C4') are quoted with double quotes, as mmCIF asks.
std::string quotedName(const char* bareName)
{
    const std::string name = bareName;
    return name.find('\'') == std::string::npos ? name : "\"" + name + "\"";
}

// The file's own name without folders and extension.
std::string blockNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // "out/model.1.cif" gives "model.1"; a name whose only dot comes first is kept whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

MmcifWriter::MmcifWriter(const std::string& path) : file(path)
{
    file.print("data_%s\n#\n", blockNameOf(path).c_str());
}

void MmcifWriter::writeEnergy(double energy) { file.print("_marlune.energy %lf\n#\n", energy); }

void MmcifWriter::beginAtomTable()
{
    file.print("loop_\n");
    for (const char* column : ATOM_SITE_COLUMNS)
        file.print("_atom_site.%s\n", column);
    tableBegun = true;
}

void MmcifWriter::add(const Atom& atom, const Point3D& position)
{
    // Begun with the first atom, so that a file without atoms holds no loop without values.
    if (!tableBegun)
        beginAtomTable();
    char name[sizeof(atom.name)];
    char resName[sizeof(atom.resName)];
    del_spaces(name, atom.name);
    del_spaces(resName, atom.resName);
    // Values are separated by blanks, so a blank chain letter would vanish and shift the values
    // after it.
    const char chain = atom.chainId == ' ' ? 'A' : atom.chainId;
    file.print("ATOM %d %c %s . %s %c 1 . ? %.3lf %.3lf %.3lf %.2lf %.2lf %d %c 1\n", atom.serial, elementOf(name),
               quotedName(name).c_str(), resName, chain, position.x, position.y, position.z, atom.occupancy,
               atom.bFactor, atom.resSeq, chain);
}

void MmcifWriter::close()
{
    if (tableBegun)
        file.print("#\n");
    file.close();
}
