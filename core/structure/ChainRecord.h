#pragma once

// Nucleotides firstNucleotide..lastNucleotide of the nucleotide array; the
// chain's dummy stands at lastNucleotide + 1.
struct ChainRecord {
    int firstNucleotide = 0;
    int lastNucleotide = 0;
};
