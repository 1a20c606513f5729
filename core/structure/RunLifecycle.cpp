#include "structure/RNAStructure.h"

#include <cstdio>
#include <cstring>

// Set-up for a run, in a fixed order: the generator is seeded before the
// chains are built (the conformer libraries take the same seed), the user's
// weights and move fractions are applied before the energy is first computed,
// and the outputs are opened last.
void RNAStructure::initializeChain(InputParam param)
{
    initializeChainModel(param);
    initFractionsOfMoves(param);
    initializeChainEnergyAndOutput(param);
}

void RNAStructure::initializeChainModel(const InputParam& param)
{
    seed = static_cast<uint64_t>(param.randomSeed);
    randState = seededRand48State(seed);
    if (param.inputIsPDB == 1)
        createFromPDB(param.inputFileName, param.atomPositionConstraints);
    else
        createFromSequence(param.inputFileName);

    nConfirmedMoves = 0;
    frameNumber = 1;
    nAcceptedDownhill = 0;
    nAcceptedMetropolis = 0;
    moveTally.clear();
    // A radius of 0 is computed from the chains when the sphere is prepared.
    limitingSphereRadius = 0.0;
    limitingSphereRadiusSqr = 0.0;
    if (param.limitingSphereRadiusOverride)
        setLimitingSphereRadius(*param.limitingSphereRadiusOverride);
    limitingSphereWeight = 1.0;
    if (param.limitingSphereWeightOverride)
        setLimitingSphereWeight(*param.limitingSphereWeightOverride);

    if (param.bondsWeight)
        reWeightBonds(*param.bondsWeight);
    if (param.anglesWeight)
        reWeightAngles(*param.anglesWeight);
    if (param.etaThetaWeight)
        reWeightCorrEtaTheta(*param.etaThetaWeight);
}

void RNAStructure::initializeChainEnergyAndOutput(const InputParam& param)
{
    if (numberOfChains < 2)
        prepareOneChain();
    else
        prepareMultiChains();
    moveChooser = &RNAStructure::chooseLocalMoves;
    if (fractionOfPairPivotMoves > 0.0)
        listPairCandidates();
    (this->*totalEnergyFunction)();
    saveBestStructure();

    // An -o name writes where it says; the input's name without its folder
    // writes into the working directory.
    const char* inputSlash = std::strrchr(param.inputFileName, '/');
    const char* inputName = inputSlash && inputSlash[1] != '\0' ? inputSlash + 1 : param.inputFileName;
    const char* name = param.outputFileName ? param.outputFileName : inputName;
    if (param.numberOfReplicas >= 2)
        initializeOutput(name, param.replicaIndex);
    else
        initializeOutput(name);

    // Every nucleotide's current state becomes its confirmed one.
    Range whole;
    whole.first = whole.pairFirst = 0;
    whole.last = whole.pairLast = numberOfNucleotides_with_dummies - 1;
    confirmMove(whole);
}

// The incrementally kept energy, then the same recomputed from scratch: the
// two show how far the increments drifted during the run.
void RNAStructure::terminateTasks()
{
    std::fprintf(stderr, "\ncurrent chain energy: %lf\n", energy);
    (this->*totalEnergyFunction)();
    std::fprintf(stderr, "recalc. chain energy: %lf\n", energy);
}
