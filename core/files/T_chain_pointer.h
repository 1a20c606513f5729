#pragma once

// One chain of a PDB file: a run of residues whose first records share a chain letter.
struct T_chain_pointer {
    int first_atom = 0;     // index in the reader's atom table
    int n_residues = 0;
    int first_residue = 0;  // index in the reader's residue table
};
