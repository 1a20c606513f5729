#pragma once

#include "files/T_chain_pointer.h"
#include "files/T_residue_pointer.h"
#include "nucleotide/Atom.h"

#include <string>
#include <vector>

// Reads the ATOM and HETATM records of a PDB file (or the atoms of the first
// model of an mmCIF file, named *.cif or *.mmcif), cuts them into residues
// (by residue number) and chains (by chain letter), and finds the atom of a
// given name in a residue. It knows nothing about RNA: callers ask for the
// atoms they need and are told what is missing or doubled.
class T_read_pdb {
public:
    std::vector<Atom> v_atoms;
    std::vector<T_residue_pointer> v_residues;
    std::vector<T_chain_pointer> v_chains;
    int n_atoms = 0;
    int n_residues = 0;
    int n_chains = 0;
    int selected_chain = 0;

    // Fills every table; returns the number of records read. A file that cannot
    // be opened, holds no record, or a record whose number field is not a
    // finite number ends the program.
    int read_file(const char* file_name);

    int get_n_residues_in_chain(int chain) const;
    char get_chain_id(int chain) const;
    int select_chain_for_reading(int chain);

    // names is one exact atom name when it holds a blank (" P  "), otherwise up
    // to three alternatives separated by "|" compared without blanks ("C4'|C4*").
    // Returns how many records of the residue match; the first match is copied
    // into out. A missing or doubled atom is reported on standard error.
    int get_atom(Atom* out, int residue, const char* names) const;
    // The same for residue k of the selected chain.
    int get_atom_from_selected_chain(Atom* out, int k, const char* names) const;

private:
    int readMmcif(const char* file_name);
    static bool parseRecord(const std::string& line, Atom& atom, const char* fileName, int lineNumber);
    void cutResidues();
    void cutChains();
    int countMatches(const T_residue_pointer& residue, const char* names, Atom* out) const;
};
