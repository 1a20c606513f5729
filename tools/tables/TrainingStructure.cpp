/*
 * Reads a PDB file into parallel arrays in which nucleotides, residues, usable and linked share
 * one index. The constructor gives each chain a run of slots, one per residue plus one for its
 * dummy. For each chain it fills the residue slots through readResidue and placeResidue, then
 * calls linkChain, which needs the coordinates and usable flags already set. Frames are
 * initialized last, and only for usable slots.
 */
#include "TrainingStructure.h"

#include "files/T_read_pdb.h"
#include "geometry/TextHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

// Longest covalent O3'(i) - P(i + 1) bond, A.
constexpr double MAX_LINK_DISTANCE = 2.0;

// Names match exactly, so any other residue name gives -1 and the residue ends up unusable. The
// index order A, C, G, U is what isPurine relies on.
int baseTypeOfResidueName(const char* name)
{
    static const char* const names[][2] = {{"A", "rA"}, {"C", "rC"}, {"G", "rG"}, {"U", "rU"}};
    for (int type = 0; type < N_BASE_TYPES; ++type)
        if (std::strcmp(name, names[type][0]) == 0 || std::strcmp(name, names[type][1]) == 0)
            return type;
    return -1;
}

bool isPurine(int baseType) { return baseType == 0 || baseType == 2; }

AllAtomResidue readResidue(const T_read_pdb& reader, const T_residue_pointer& pointer)
{
    AllAtomResidue residue;
    char text[sizeof(Atom::name)];
    const Atom& first = reader.v_atoms[pointer.first_atom];
    residue.baseType = baseTypeOfResidueName(del_spaces(text, first.resName));
    residue.chain = first.chainId;
    residue.number = first.resSeq;
    for (int k = 0; k < pointer.n_atoms; ++k) {
        const Atom& atom = reader.v_atoms[pointer.first_atom + k];
        del_spaces(text, atom.name);
        // The first position of a repeated name is kept; the flag makes placeResidue reject the
        // whole residue.
        if (residue.find(text))
            residue.repeatedAtomName = true;
        else
            residue.atoms.emplace_back(text, atom.coord);
    }
    return residue;
}

void placeAtom(Atom& atom, const Point3D& position)
{
    atom.coord = position;
    atom.coordOld = position;
}

}  // namespace

TrainingStructure::TrainingStructure(const std::string& path)
{
    T_read_pdb reader;
    reader.read_file(path.c_str());
    residueCount = reader.n_residues;
    const size_t entries = static_cast<size_t>(reader.n_residues + reader.n_chains);
    // The array gets its full size here because linkChain stores pointers to its elements; growing
    // it later would leave prev and next dangling.
    nucleotides = std::vector<TrainingNucleotide>(entries);
    residues.resize(entries);
    usable.assign(entries, 0);
    linked.assign(entries, 0);

    int first = 0;
    for (const T_chain_pointer& chain : reader.v_chains) {
        for (int k = 0; k < chain.n_residues; ++k)
            placeResidue(first + k, readResidue(reader, reader.v_residues[chain.first_residue + k]));
        linkChain(first, first + chain.n_residues - 1);
        // Skips the dummy too: chains of 3 and 2 residues start at 0 and 4, with dummies at 3 and
        // 6.
        first += chain.n_residues + 1;
    }
    for (int i = 0; i < size(); ++i)
        if (usable[i])
            nucleotides[i].initialize();
}

void TrainingStructure::placeResidue(int i, const AllAtomResidue& atoms)
{
    residues[i] = atoms;
    const int type = atoms.baseType;
    const Point3D* p = atoms.find("P");
    const Point3D* c4 = atoms.find("C4'") ? atoms.find("C4'") : atoms.find("C4*");
    const Point3D* n = type < 0 ? nullptr : atoms.find(isPurine(type) ? "N9" : "N1");
    const Point3D* c2 = atoms.find("C2");
    const Point3D* c46 = type < 0 ? nullptr : atoms.find(isPurine(type) ? "C6" : "C4");
    usable[i] = p && c4 && n && c2 && c46 && !atoms.repeatedAtomName;
    // A rejected residue keeps its slot and its atoms, so indices still follow the file.
    if (!usable[i])
        return;
    TrainingNucleotide& nucleotide = nucleotides[i];
    nucleotide.baseType = type;
    placeAtom(nucleotide.atomP, *p);
    placeAtom(nucleotide.atomC4, *c4);
    placeAtom(nucleotide.atomN, *n);
    placeAtom(nucleotide.atomC2, *c2);
    placeAtom(nucleotide.atomC46, *c46);
}

// Links the chain's nucleotides first ... last and its dummy at last + 1, and
// places the dummy's P as the simulator does: the last C4' shifted by the step
// from the C4' before it to the last P (the last P moved beyond the last C4'
// when the chain has one residue).
void TrainingStructure::linkChain(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        nucleotides[i].prev = i > first ? &nucleotides[i - 1] : nullptr;
        nucleotides[i].next = &nucleotides[i + 1];
    }
    TrainingNucleotide& dummy = nucleotides[last + 1];
    dummy.prev = &nucleotides[last];
    const Nucleotide& end = nucleotides[last];
    // Along one axis, with the previous C4' at 5, the last P at 8 and the last C4' at 10, the step
    // is 3 and the dummy's P lands at 13.
    const Point3D step = last > first ? end.atomP.coord - nucleotides[last - 1].atomC4.coord
                                      : end.atomC4.coord - end.atomP.coord;
    placeAtom(dummy.atomP, end.atomC4.coord + step);

    for (int i = first; i < last; ++i) {
        const Point3D* o3 = residues[i].find("O3'");
        // The last residue is never tested, so its flag stays 0, as does the dummy's. Distance
        // decides, not residue numbers; exactly 2.0 is not a link.
        linked[i] = usable[i] && usable[i + 1] && o3 &&
                    o3->distance(nucleotides[i + 1].atomP.coord) < MAX_LINK_DISTANCE;
    }
}

int TrainingStructure::numberOfUsable() const { return static_cast<int>(std::count(usable.begin(), usable.end(), 1)); }
