#pragma once

class T_read_pdb;

// Fills the tables of a PDB reader from the first model of an mmCIF file,
// read with gemmi: every atom in file order with its author chain name,
// residue number, atom and residue names laid out as in a PDB record, its
// occupancy and B-factor; residues and chains as the file groups them (an
// insertion code starts a residue of its own). A chain name longer than one
// character gets the first letter of A-Z, a-z, 0-9 that no chain of the file
// uses, with a note. A file that cannot be read or parsed, or holds no atom,
// ends the program with a message, as a bad PDB file does.
void readMmcifInto(const char* fileName, T_read_pdb& pdb);
