#pragma once

#include "geometry/Point3D.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "tables/HelixStepTable.h"

#include <array>
#include <string>
#include <vector>

// The five pseudo-atoms of a nucleotide in the order of the coarse-grained
// files: P, C4', the glycosidic N (N9 or N1), C2, C4/C6 (C6 of purines, C4
// of pyrimidines).
constexpr int PSEUDO_ATOMS = 5;
enum PseudoAtom { ATOM_P = 0, ATOM_C4 = 1, ATOM_N = 2, ATOM_C2 = 3, ATOM_C46 = 4 };
using NucleotideAtoms = std::array<Point3D, PSEUDO_ATOMS>;

// The current positions of a model nucleotide's pseudo-atoms.
NucleotideAtoms pseudoAtomsOf(const Nucleotide_Base3Atoms& n);

struct FragmentNucleotide {
    int baseType = -1;  // A = 0, C = 1, G = 2, U = 3
    NucleotideAtoms atoms;
};

// Where a base's atoms lie beside its glycosidic nitrogen, in the base frame
// with origin N, x along N -> C4/C6, z the base normal as the pairing frame
// defines it (from C2 - C4/C6 and x), y = z x x: C2, C4/C6 and the sugar's
// C1' (the direction of the glycosidic bond), averaged over the training
// structures.
struct BaseShape {
    Point3D c2;
    Point3D c46;
    Point3D c1;
};

// A loop of a training structure, closed by the pair (i, j), with the pairs
// of its branches (k, l) and the unpaired segments between them. Its
// nucleotides in index order: i, segment 0, k1, l1, segment 1, ..., km, lm,
// segment m, j (the segments run 5' to 3', segment s before branch s + 1,
// the last before j). A hairpin has one segment, a bulge or internal loop
// two, a multi-branch loop three or more.
struct LoopFragment {
    std::string source;               // "<file> <chain><residue number>" of nucleotide i
    std::vector<int> segmentLengths;  // unpaired nucleotides of each segment, in order
    std::vector<FragmentNucleotide> nucleotides;
};

// The pieces that models are assembled from, derived from the training
// structures: per base type its shape; per canonical pair kind the mean pair
// (own base, then partner); per helix step the mean step, nucleotides
// i, i + 1, j - 1, j of the pairs (i, j) and (i + 1, j - 1); and the loops.
// Pair kinds and steps are numbered as in HelixStepTable.
struct FragmentLibrary {
    std::array<BaseShape, 4> baseShapes;
    std::array<std::vector<FragmentNucleotide>, HelixStepTable::PAIR_KINDS> pairs;  // two each, or empty
    std::array<std::vector<FragmentNucleotide>, HelixStepTable::STEPS> steps;       // four each, or empty
    std::array<long, HelixStepTable::STEPS> stepCounts{};                            // steps averaged
    std::array<long, HelixStepTable::PAIR_KINDS> pairCounts{};                       // pairs averaged
    std::vector<LoopFragment> loops;

    // Reads the file (format in data/README.md); a malformed file ends the program with a message.
    static FragmentLibrary read(const char* path);
};

// The number of nucleotides of a loop with these segments: two per pair end and the unpaired ones.
int loopFragmentSize(const std::vector<int>& segmentLengths);
