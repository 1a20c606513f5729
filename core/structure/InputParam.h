#pragma once

#include "secondary/SecondaryStructurePrediction.h"

#include <optional>

enum class InitialStructure { Circle, Assembled, AssembledAlsoFromPrediction };

// Settings of one run: the command line, and the overrides that the
// configuration file adds. Copied by value; file names refer to the
// command-line words.
struct InputParam {
    int inputIsPDB = 0;
    const char* inputFileName = nullptr;
    const char* outputFileName = nullptr;
    int atomPositionConstraints = 0;
    long numberOfIterations = -1;
    const char* restraintsFileName = nullptr;
    const char* secondStrcFileName = nullptr;
    const char* dyeRestraintsFileName = nullptr;
    const char* tOptionArgument = nullptr;
    int mOptionFlag = 0;
    const char* configFileName = nullptr;
    int pdbListFlag = 0;
    int numberOfReplicas = 0;
    int replicaIndex = 0;
    long long randomSeed = 0;
    int numberOfThreads = 0;  // threads for the replicas; 0: all cores
    // Pairs of the predicted secondary structure to restrain when no -S file is given.
    PredictedPairs predictedPairs = PredictedPairs::None;
    // What a run from a sequence starts from: the circle, or the model assembled from the pairs of its -S
    // file, or from those or the predicted ones.
    InitialStructure initialStructure = InitialStructure::Circle;
    std::optional<double> bondsWeight;
    std::optional<double> anglesWeight;
    std::optional<double> torsAnglesWeight;
    std::optional<double> etaThetaWeight;
    std::optional<double> secondStrcRestraintsWeight;
    std::optional<double> helixShapeRestraintsWeight;
    std::optional<double> coaxialStackingWeight;
    std::optional<double> loopShapeRestraintsWeight;
    std::optional<double> limitingSphereRadiusOverride;
    std::optional<double> limitingSphereWeightOverride;
    std::optional<double> fractionOfOneAtomMovesOverride;
    std::optional<double> fractionOfTwoAtomsMovesOverride;
    std::optional<double> fractionOfNitrogenAtomMovesOverride;
    std::optional<double> fractionOfFragmentMovesOverride;
    std::optional<double> fractionOfRotateEndMovesOverride;
    std::optional<double> fractionOfPairPivotMovesOverride;
    std::optional<double> fractionOfCrankshaftMovesOverride;
};
