#pragma once

#include <vector>

// Free energies (kcal/mol at 37 C) of the loops of an RNA secondary structure
// in the nearest-neighbour model: stacked pairs, hairpin, bulge and interior
// loops, multi-branch loops (linear in their branches) and the exterior loop,
// with the published parameters of Turner and co-workers (Mathews et al.,
// J Mol Biol 288:911, 1999; PNAS 101:7287, 2004). Simplified where those
// tables go into detail: one terminal-mismatch value per closing pair in
// hairpins, first-mismatch bonuses for GA, AG and UU only, of the special
// hairpin loops one bonus for GNRA and UNCG tetraloops (larger when closed by
// C-G), and dangling ends on every helix end of the exterior and
// multi-branch loops whether their neighbours pair or not (no coaxial
// stacking). With these choices the centroid structure recovers 68 % of the
// detected Watson-Crick pairs of 275 training structures (one or two chains
// up to 400 nucleotides), 65 % of the pairs it predicts being among them
// (tools/prediction_accuracy.sh).
//
// One chain, or two: the nucleotides of both in one array with a break after
// index breakAfter. The loop that holds the break is scored as an exterior
// loop plus the initiation of the two-chain complex.
class NearestNeighbourEnergy {
public:
    // RT at 37 C, kcal/mol.
    static constexpr double RT = 0.616320775;
    // Unpaired nucleotides of an interior or bulge loop, at most.
    static constexpr int MAX_INTERIOR_LOOP = 30;
    // Nucleotides of a hairpin loop, at least.
    static constexpr int MIN_HAIRPIN_LOOP = 3;

    // bases: 0 A, 1 C, 2 G, 3 U; breakAfter: the last nucleotide of the first
    // of two chains, or -1 for one chain.
    NearestNeighbourEnergy(std::vector<int> bases, int breakAfter);

    int length() const { return static_cast<int>(bases.size()); }
    int breakPosition() const { return breakAfter; }
    // The break between the chains lies between two of the nucleotides i..j.
    bool breakWithin(int i, int j) const { return breakAfter >= i && breakAfter < j; }
    // A Watson-Crick or G-U pair, closing a hairpin of at least
    // MIN_HAIRPIN_LOOP nucleotides unless the break lies between them.
    bool canPair(int i, int j) const
    {
        if (i >= j || pairType(i, j) < 0)
            return false;
        return breakWithin(i, j) || j - i - 1 >= MIN_HAIRPIN_LOOP;
    }

    // The loop closed by (i, j) with no pair inside.
    double hairpin(int i, int j) const;
    // The stack, bulge or interior loop closed by (i, j) around the inner
    // pair (k, l).
    double interior(int i, int j, int k, int l) const;
    // A multi-branch loop: closing it with (i, j), and each branch (k, l).
    double multiloopClosing(int i, int j) const;
    double multiloopBranch(int k, int l) const;
    static constexpr double MULTILOOP_UNPAIRED = 0.0;
    // A branch (k, l) of the exterior loop, or of the loop that holds the break.
    double exteriorBranch(int k, int l) const;
    // The loop closed by (i, j) that holds the break between the chains.
    double breakLoop(int i, int j) const;

    // Pair types AU, CG, GC, UA, GU, UG as 0 to 5, the first base on the 5'
    // strand; -1 for bases that do not pair.
    static int pairTypeOf(int a, int b)
    {
        static constexpr int TYPES[4][4] = {
            {-1, -1, -1, 0},  // A with U
            {-1, -1, 1, -1},  // C with G
            {-1, 2, -1, 4},   // G with C, G with U
            {3, -1, 5, -1},   // U with A, U with G
        };
        return TYPES[a][b];
    }

private:
    int pairType(int i, int j) const { return pairTypeOf(bases[i], bases[j]); }
    double stack(int i, int j, int k, int l) const;
    double terminalPenalty(int i, int j) const;
    double danglingEnds(int i, int j) const;
    double insideDanglingEnds(int i, int j) const;
    double firstMismatchBonus(int closing5, int closing3) const;
    bool isStableTetraloop(int first) const;

    std::vector<int> bases;
    int breakAfter;
    // Loop initiation by the number of unpaired nucleotides, tabulated for
    // every length the chain allows.
    std::vector<double> hairpinInitiation;
    std::vector<double> bulgeInitiation;
    std::vector<double> interiorInitiation;
};
