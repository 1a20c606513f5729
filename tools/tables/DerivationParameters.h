#pragma once

// Every tunable number of the table derivation: grids, smoothing, pseudo-counts,
// caps, the Watson-Crick pair detection and the term weights. The defaults are
// the values the shipped tables were derived with; a parameter file of
// "name value" lines changes any of them.
struct DerivationParameters {
    // Bonds and flat angles (1-D tables).
    double bondBinWidth = 0.05;       // A
    double angleBinWidth = 0.05;      // rad
    double marginBins = 5;            // empty bins beyond the observed range on each side
    double smoothing1D = 1.0;         // Gaussian kernel width, in bins
    double pseudoCount1D = 0.5;       // per bin
    double reliableCount1D = 5.0;     // smoothed count from which a bin's energy is taken from the data
    double edgeSlopeBond = 10.0;      // least rise beyond the reliable range, kT per A
    double edgeSlopeAngle = 5.0;      // least rise beyond the reliable range, kT per rad

    // Eta-theta pseudo-torsions (2-D table over [0, 2 pi) squared).
    double etaThetaBins = 36;
    double smoothing2D = 1.0;         // periodic Gaussian kernel width, in bins
    double pseudoCount2D = 0.5;       // per cell
    double capEtaTheta = 5.0;         // |energy| limit, kT

    // Base-base tables, a cube centred on the base's middle point.
    double baseBaseBins = 15;
    double baseBaseBinWidth = 1.0;    // A
    double smoothingBaseBase = 0.6;   // in bins
    double pseudoCountBaseBase = 2.0; // per cell, added to observed and expected counts
    double capBaseBase = 3.0;         // |energy| limit, kT
    double baseBaseNeighbourWeight = 0.25; // weight of a chain neighbour's middle point (1: like any partner);
                                           // at 1 neighbour stacking outweighs all pairing
    double refinementWeight = 1.0;    // share of the simulated-against-native correction added (-r)
    double refinementByType = 0;      // 1: a correction per base-type pair; 0: one pooled over all

    // Base-backbone tables (other nucleotides' C4' and P around a base).
    double baseBackboneBins = 20;
    double baseBackboneBinWidth = 1.0;
    double smoothingBaseBackbone = 0.6;
    double pseudoCountBaseBackbone = 2.0;
    double capBaseBackbone = 3.0;

    // Base excluded volume.
    double exVolBins = 24;
    double exVolBinWidth = 0.5;
    double smoothingExVol = 1.0;      // in bins
    double exVolDepletion = 0.5;      // a cell whose smoothed count is below this fraction of the mean repels ...
    double exVolContact = 3.0;        // ... when it lies within this distance (A) of an atom of the base
    double exVolPenalty = 3.0;        // kT per partner point in a repelling cell

    // Canonical pairs detected from all-atom hydrogen-bond geometry.
    double hBondMax = 3.5;            // donor-acceptor distance, A
    double pairC1C1Min = 9.5;         // C1'-C1' distance window, A
    double pairC1C1Max = 11.5;
    double pairNormalsMax = -0.5;     // largest cosine between the base normals (antiparallel planes)
    double ellipsoidRegularization = 0.01;  // A^2 added to the covariance diagonal
    double ellipsoidInnerCutOff = 3.0;      // limit on the Mahalanobis distance

    // Helix steps: consecutive canonical pairs (i, j), (i + 1, j - 1).
    double pseudoCountHelix = 1.0;    // added to the stacked and to the other possible steps
    double capHelix = 3.0;            // |energy| limit, kT
    double helixStackInnerCutOff = 3.0;  // limit on the Mahalanobis distance of the stacking lobe

    // Conformer libraries.
    double conformersFillNearest = 5; // conformers copied into an empty eta-theta bin

    // Weights of the terms: multiply the written energies (bonds, angles, eta-theta)
    // or stand beside the 3-D tables in the list file. Calibrated against folding
    // runs so that a folded hairpin melts near kT 1.2, just above the default
    // annealing schedule (at full strength it held up to kT 2): bonds and
    // excluded volume in full, the other terms scaled down.
    double weightBonds = 1.0;
    double weightAngles = 0.2;
    double weightEtaTheta = 0.7;
    double scaleBaseBase = 0.6;
    double scaleBaseC4 = 0.2;
    double scaleBaseP = 0.2;
    double scaleExVol = 1.0;
    double weightHelix = 1.0;

    // Changes the parameters named in a file of "name value" lines ('#' starts
    // a comment); an unknown name or a value that is not a number ends the program.
    void readFile(const char* path);
    // The value of a named parameter; false when there is no such name.
    bool set(const char* name, double value);

    // A count held by a parameter (the parameters are all numbers).
    static int count(double value) { return static_cast<int>(value); }
};
