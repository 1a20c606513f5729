/*
 * Loads a structure file into three tables and answers requests for atoms from them. For a PDB
 * file, read_file() parses the coordinate records into atoms, cuts the atoms into residues and
 * then the residues into chains; for an mmCIF file the tables come ready from its own reader. The
 * entries refer to each other by index, so the order of the atoms must not change afterwards.
 * Lookups go from chain to residue to atom names, and the selected chain is state that lasts
 * between calls.
 */
#include "files/T_read_pdb.h"

#include "files/InputFile.h"
#include "geometry/NumberText.h"
#include "files/MmcifFileName.h"
#include "files/MmcifReader.h"
#include "geometry/WholeLineReader.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int RESERVED_ATOMS = 16000;

// Shortest records, counting the line end: z must be there; occupancy and
// B-factor are read only when their columns are.
constexpr size_t MIN_RECORD_LENGTH = 54;
constexpr size_t OCCUPANCY_LENGTH = 60;
constexpr size_t B_FACTOR_LENGTH = 66;

// Columns first..last (1-based) of the line.
std::string columns(const std::string& line, size_t first, size_t last)
{
    // Columns 31 to 38 are the 8 characters from index 30. A line that ends before the first
    // column would make substr throw, so the callers check the length first.
    return line.substr(first - 1, last - first + 1);
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \r\n") == std::string::npos; }

// A record's number field: the whole field must be one finite number. A blank
// field is allowed only where blankValue is given, and gives that value.
template <typename Value>
Value numberField(const std::string& line, size_t first, size_t last, const char* fieldName, const char* fileName,
                  int lineNumber, const Value* blankValue = nullptr)
{
    const std::string text = columns(line, first, last);
    // Tested before the number is read, because a blank field would otherwise end the program as
    // not a number.
    if (blankValue && isBlank(text))
        return *blankValue;
    Value value{};
    if (!readNumber(text, value))
        fatal("error in file %s, line %d: the %s field (columns %d-%d) holds \"%s\", which is not a number\n", fileName,
              lineNumber, fieldName, static_cast<int>(first), static_cast<int>(last), text.c_str());
    return value;
}

bool isCoordinateRecord(const std::string& line)
{
    return line.compare(0, 6, "ATOM  ") == 0 || line.compare(0, 6, "HETATM") == 0;
}

void copyRecord(const Atom& record, Atom& out)
{
    out.serial = record.serial;
    out.resSeq = record.resSeq;
    out.setName(record.name);
    out.setResName(record.resName);
    out.chainId = record.chainId;
    out.coord = record.coord;
    // Both positions are set from the record, so the copy starts with no difference between old
    // and current. A field that is not listed here keeps what out held before.
    out.coordOld = record.coord;
    out.occupancy = record.occupancy;
    out.bFactor = record.bFactor;
}

}  // namespace

int T_read_pdb::read_file(const char* file_name)
{
    v_atoms.clear();
    v_atoms.reserve(RESERVED_ATOMS);
    // Decided after the atom table has been emptied, since both ways append to it; the residue and
    // chain tables are emptied further on.
    if (isMmcifFileName(file_name))
        return readMmcif(file_name);
    const InputFile file(file_name);
    if (!file.isOpen())
        fatalOnStdout("error reading file: %s\n", file_name);
    std::string line;
    // One object serves all lines. This works because parseRecord() sets its fields anew for every
    // record it accepts, and refused lines are not stored.
    Atom atom;
    for (int lineNumber = 1; readWholeLine(file.stream(), line); ++lineNumber)
        if (parseRecord(line, atom, file_name, lineNumber))
            v_atoms.push_back(atom);
    file.checkReadToEnd();
    // Set before the cutting: cutResidues() runs up to n_atoms, and cutChains() up to the
    // n_residues that it leaves.
    n_atoms = static_cast<int>(v_atoms.size());
    if (n_atoms == 0)
        fatal("\ninput file: %s, contains no atoms, a proper pdb file is required\n", file_name);
    cutResidues();
    cutChains();
    selected_chain = 0;
    return n_atoms;
}

int T_read_pdb::readMmcif(const char* file_name)
{
    // The mmCIF reader appends and takes its indices from the table sizes, so entries of an
    // earlier file must be gone. It ends the program when there is no atom, so the count needs no
    // check here.
    v_residues.clear();
    v_chains.clear();
    readMmcifInto(file_name, *this);
    n_atoms = static_cast<int>(v_atoms.size());
    n_residues = static_cast<int>(v_residues.size());
    n_chains = static_cast<int>(v_chains.size());
    selected_chain = 0;
    return n_atoms;
}

// Serial, residue number and coordinates must be numbers; occupancy and
// B-factor too, unless their columns are blank (0, as ever).
bool T_read_pdb::parseRecord(const std::string& line, Atom& atom, const char* fileName, int lineNumber)
{
    // Other records and coordinate lines too short for z are passed over without a message; only a
    // bad number in an accepted record ends the program.
    if (!isCoordinateRecord(line) || line.size() < MIN_RECORD_LENGTH)
        return false;
    static const double noValue = 0.0;
    atom.serial = numberField<int>(line, 7, 11, "serial number", fileName, lineNumber);
    atom.setName(columns(line, 13, 16).c_str());
    atom.setResName(columns(line, 18, 20).c_str());
    atom.chainId = line[21];
    atom.resSeq = numberField<int>(line, 23, 26, "residue number", fileName, lineNumber);
    atom.coord = Point3D(numberField<double>(line, 31, 38, "x", fileName, lineNumber),
                         numberField<double>(line, 39, 46, "y", fileName, lineNumber),
                         numberField<double>(line, 47, 54, "z", fileName, lineNumber));
    // Absent and blank differ here: a line that stops before column 60 gives an occupancy of 1,
    // while blank columns 55 to 60 give 0. For the B-factor both give 0.
    atom.occupancy = line.size() >= OCCUPANCY_LENGTH
                         ? numberField<double>(line, 55, 60, "occupancy", fileName, lineNumber, &noValue)
                         : 1.0;
    atom.bFactor = line.size() >= B_FACTOR_LENGTH
                       ? numberField<double>(line, 61, 66, "B-factor", fileName, lineNumber, &noValue)
                       : 0.0;
    return true;
}

void T_read_pdb::cutResidues()
{
    v_residues.clear();
    for (int i = 0; i < n_atoms; ++i) {
        // A residue is a run of equal numbers. Atoms numbered 5, 5, 6, 6, 6 give the entries {0,
        // 2} and {2, 3}; a number that comes back after another one starts a new residue.
        if (i == 0 || v_atoms[i].resSeq != v_atoms[i - 1].resSeq)
            v_residues.push_back({i, 0});
        ++v_residues.back().n_atoms;
    }
    n_residues = static_cast<int>(v_residues.size());
}

void T_read_pdb::cutChains()
{
    v_chains.clear();
    for (int r = 0; r < n_residues; ++r) {
        const int first = v_residues[r].first_atom;
        // The first atom of a residue speaks for the whole of it. Residues with the letters A, A,
        // B give a chain of 2 residues from residue 0 and one of 1 from residue 2; a letter that
        // comes back later starts another chain.
        if (r == 0 || v_atoms[first].chainId != v_atoms[v_residues[r - 1].first_atom].chainId)
            v_chains.push_back({first, 0, r});
        ++v_chains.back().n_residues;
    }
    n_chains = static_cast<int>(v_chains.size());
}

int T_read_pdb::get_n_residues_in_chain(int chain) const
{
    if (chain < 0 || chain >= n_chains)
        fatal("T_read_pdb::get_n_residues_in_chain(int): request getting number of residues of chain %d which is out "
              "of the table size 0-%d\n",
              chain, n_chains - 1);
    return v_chains[chain].n_residues;
}

char T_read_pdb::get_chain_id(int chain) const
{
    if (chain < 0 || chain >= n_chains)
        fatal("char T_read_pdb::get_chain_id(int): request getting number of residues of chain %d which is out of the "
              "table size 0-%d\n",
              chain, n_chains - 1);
    return v_atoms[v_chains[chain].first_atom].chainId;
}

int T_read_pdb::select_chain_for_reading(int chain)
{
    if (chain < 0 || chain >= n_chains)
        fatal("T_read_pdb::select_chain_for_reading(int): reference to the chain %d which is                    "
              "outside the table size 0-%d\n",
              chain, n_chains - 1);
    // Holds for the calls of get_atom_from_selected_chain() that follow, until another selection
    // or a new file, which sets it back to 0.
    selected_chain = chain;
    return chain;
}

int T_read_pdb::get_atom_from_selected_chain(Atom* out, int k, const char* names) const
{
    const T_chain_pointer& chain = v_chains[selected_chain];
    if (k < 0 || k >= chain.n_residues)
        fatal("T_read_pdb::get_atom_from_selected_chain(Tatom*,int,const char*): request getting residue nr %d of "
              "chain %d which is outside the table size 0-%d for this chain\n",
              k, selected_chain, chain.n_residues - 1);
    // k counts from 0 within the chain: in a chain that starts at residue 12, k = 3 is residue 15
    // of the whole table.
    return get_atom(out, chain.first_residue + k, names);
}

int T_read_pdb::get_atom(Atom* out, int residue, const char* names) const
{
    if (residue < 0 || residue >= n_residues)
        fatal("T_read_pdb::get_atom(Tatom,int,const char): request getting residue %d which is out of the residue "
              "table size 0-%d\n",
              residue, n_residues - 1);
    const T_residue_pointer& found = v_residues[residue];
    const Atom& first = v_atoms[found.first_atom];
    // Several matches draw only a warning; out then holds the first of them, and the caller can
    // tell from the returned count.
    const int count = countMatches(found, names, out);
    if (count > 1)
        std::fprintf(stderr, "more than 1 atom (%d atoms found) _%s_ in residue %d chain %c\n", count, names,
                     first.resSeq, first.chainId);
    if (count == 0) {
        std::fprintf(stderr, "missing atom (or wrong file format) _%s_ in residue %d chain %c\n", names, first.resSeq,
                     first.chainId);
        // Marks out as not found by an empty name; its other fields are left as they were, so they
        // mean nothing after a result of 0.
        out->name[0] = '\0';
    }
    return count;
}

int T_read_pdb::countMatches(const T_residue_pointer& residue, const char* names, Atom* out) const
{
    // A pattern with a blank is one name compared as stored; otherwise each
    // alternative is compared with the stored name without its blanks.
    const bool exact = are_there_spaces(names);
    // A copy, because splitting needs text that it may change, and names belongs to the caller.
    std::string pattern(names);
    char* alternatives[MAX_N_ITEMS] = {&pattern[0]};
    const int nAlternatives = exact ? 1 : split_string(alternatives, &pattern[0], "|", 0);
    int count = 0;
    for (int i = residue.first_atom; i < residue.first_atom + residue.n_atoms; ++i) {
        const Atom& record = v_atoms[i];
        char bare[sizeof(record.name)];
        const char* name = exact ? record.name : del_spaces(bare, record.name);
        for (int a = 0; a < nAlternatives; ++a) {
            if (std::strcmp(alternatives[a], name) != 0)
                continue;
            // The order of the records decides, not that of the alternatives. With "N1|N9" and a
            // residue that lists N9 before N1, the count is 2 and out receives N9.
            if (count == 0)
                copyRecord(record, *out);
            ++count;
        }
    }
    return count;
}
