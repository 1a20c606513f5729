#pragma once

#include "BaseBaseRefinement.h"
#include "DerivationParameters.h"
#include "EllipsoidFit.h"
#include "CanonicalPairDetector.h"
#include "HelixStepStatistics.h"
#include "LoopFragmentCollector.h"
#include "NucleotideStatistics.h"
#include "PairStatistics.h"
#include "TrainingSet.h"

#include <cstdio>
#include <string>
#include <vector>

// Version of the derivation, written in the data directory's README.
constexpr const char* TABLES_VERSION = "4";

// Derives a complete data directory from a set of experimental structures:
// the arc-cosine table, the bond, angle and eta-theta tables, the 3-D
// base-base, base-backbone and excluded-volume tables with their list file,
// the pairing ellipsoids, the helix steps, the base and backbone conformer
// libraries, the ideal bases and the loop fragments that models are
// assembled from. The same structures and parameters give byte-identical files.
class TablesDerivation {
public:
    explicit TablesDerivation(const DerivationParameters& parameters);

    // Reads every structure of the set and writes the files into outputDir,
    // which is created when missing. The files are written into a folder of
    // their own (outputDir with ".partial-" and the process number) and moved
    // into outputDir only when all are complete. Missing data for a table ends
    // the program.
    void run(const TrainingSet& set, const std::string& outputDir);
    // Reads simulated models of some structures and the same structures'
    // natives, with which the next run refines the base-base tables (see
    // BaseBaseRefinement). An empty set ends the program.
    void refineWith(const TrainingSet& natives, const TrainingSet& simulated);
    // Counts of what was read and derived, one item per line.
    void printSummary(FILE* file) const;

private:
    void readStructures(const TrainingSet& set);
    void writeLocalGeometryTables() const;
    void writePairTables() const;
    std::vector<Point3D> baseBody(int baseType) const;
    void fitAndWriteEllipsoids();
    void printContactTestRecovery(FILE* file) const;
    void fitAndWriteHelixSteps();
    void writeConformerLibraries() const;
    void writeFragmentLibrary() const;
    // Moves the finished tables from outputDir into directory.
    void publishTables(const std::string& directory);
    std::string pathOf(const char* fileName) const { return outputDir + "/" + fileName; }

    DerivationParameters parameters;
    std::string outputDir;
    NucleotideStatistics nucleotideStatistics;
    PairStatistics pairStatistics;
    BaseBaseRefinement refinement;
    std::vector<FittedEllipsoid> ellipsoids;
    CanonicalPairDetector pairDetector;
    HelixStepStatistics helixSteps;
    LoopFragmentCollector loopFragments;
    FittedEllipsoid stackLobe;
    int structures = 0;
    int residues = 0;
    int usableResidues = 0;
    int excludedStructures = 0;
};
