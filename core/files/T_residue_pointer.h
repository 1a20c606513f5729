#pragma once

// One residue of a PDB file: a run of records with the same residue number.
struct T_residue_pointer {
    int first_atom = 0;  // index in the reader's atom table
    int n_atoms = 0;
};
