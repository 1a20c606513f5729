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
    if (param.replicaIndex == 0)
        warnOfStraightBackbones();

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

// A nucleotide's base frame is built from its bonds P -> C4' and C4' -> next
// P: where the two run in one line (as in a model that lays a strand along a
// straight path) the frame is set by rounding alone, every move that carries
// the nucleotide puts its base elsewhere, and the kept energy drifts.
void RNAStructure::warnOfStraightBackbones() const
{
    constexpr double LEAST_BEND = 1e-6;  // |unit(P -> C4') - unit(C4' -> next P)|
    int count = 0;
    const Atom* first = nullptr;
    for (const ChainRecord& chain : chains)
        for (int i = chain.firstNucleotide; i <= chain.lastNucleotide; ++i) {
            const Nucleotide_Base3Atoms& n = nucleotides[i];
            if (!n.next)
                continue;
            const Point3D in = unit(n.atomC4.coord - n.atomP.coord);
            const Point3D out = unit(n.next->atomP.coord - n.atomC4.coord);
            if ((in - out).length() <= LEAST_BEND && count++ == 0)
                first = &n.atomC4;
        }
    if (count > 0)
        std::fprintf(stderr,
                     "warning: the backbone runs straight through the C4' atom of %d nucleotide(s), first residue %d "
                     "of chain %c: their bases have no defined frame, and the run's energy may drift from its "
                     "recomputation\n",
                     count, first->resSeq, first->chainId);
}

// The incrementally kept energy, then the same recomputed from scratch: the
// two show how far the increments drifted during the run.
void RNAStructure::terminateTasks()
{
    std::fprintf(stderr, "\ncurrent chain energy: %lf\n", energy);
    (this->*totalEnergyFunction)();
    std::fprintf(stderr, "recalc. chain energy: %lf\n", energy);
}
