#pragma once

// The simulated structure: its chains, energy, moves, Monte Carlo step and
// output.

#include "files/OutputFile.h"
#include "geometry/Point3D.h"
#include "geometry/Rand48.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "structure/ChainRecord.h"
#include "structure/ConfirmedPairEnergies.h"
#include "structure/HelixStackingEnergy.h"
#include "structure/InputParam.h"
#include "structure/NeighbourGrid.h"
#include "structure/NeighbourLists.h"
#include "structure/PairCandidates.h"
#include "structure/LowestFrame.h"
#include "structure/MoveTally.h"
#include "structure/PairWiseEXVolume.h"
#include "structure/Range.h"
#include "structure/UnsavedNucleotides.h"
#include "tables/Ellipsoids_ReadAndStore.h"
#include "tables/Histogram1D.h"
#include "tables/Histogram2D.h"
#include "tables/Histograms3D_ReadAndStore.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class T_read_pdb;

constexpr int MAX_N_CHAINS = 52;
constexpr double LARGEST_ENERGY = 1.7976931348623157e+308;

// The simulated system: chains of coarse-grained nucleotides, each chain
// closed by a dummy nucleotide, with the energy tables that score them, the
// Monte Carlo bookkeeping and the trajectory output. The energy is kept
// incrementally: moves return a Range, the partial energy functions rescore
// only that range, and confirmMove / revertMove settle the trial state.
class RNAStructure {
public:
    RNAStructure();
    // Virtual: a run owns its structure through this base class.
    virtual ~RNAStructure();
    RNAStructure(const RNAStructure&) = delete;
    RNAStructure& operator=(const RNAStructure&) = delete;

    // ---- virtual operations, in their fixed order -----------------------
    virtual void initializeChain(InputParam param);
    virtual void writeRNAStructure();
    virtual void saveBestStructure();
    virtual void terminateTasks();
    // Warns of nucleotides whose P, C4' and next P stand in one line.
    void warnOfStraightBackbones() const;
    virtual void revertMove(Range range);
    virtual void confirmMove(Range range);
    virtual double calcTotalBasicChainEnergy();
    virtual void calcPartialBasicChainEnergy(Range range);
    virtual double calcTotalExtendedChainEnergy();
    virtual void calcPartialExtendedChainEnergy(Range range);
    virtual void showEnergyDetails();

    // ---- construction ----------------------------------------------------
    void createFromSequence(const char* file_name);
    void createFromPDB(const char* file_name, int use_position_constraints);
    void allocateTables();
    void readHistograms();
    void prepareOneChain();
    void prepareMultiChains();
    int findChainIndex(char chain_letter) const;
    int findNuclIndex(int chainIndex, const char* residue_text) const;
    // Steps shared by both builders, in the order they run.
    void layOutChains(const std::vector<int>& lengths, const std::vector<char>& letters);
    void linkNeighbours();
    void numberNucleotides();
    void bindTables();

    // ---- random draws ----------------------------------------------------
    double drawUniform() { return nextRand48(randState); }
    int drawNucleotideIndex() { return static_cast<int>(drawUniform() * numberOfNucleotides_with_dummies); }

    // ---- local geometry energy ------------------------------------------
    double calcTotalLocalGeomEnergy();
    double calcLocalGeomEnergyAfter(Range range);
    double calcLocalGeomEnergyBefore(Range range);
    void calcPartialLocalGeomEnergy(Range range);
    // The range's eta-theta terms, less those inside its rigid stretch, for
    // the Before form to read: those of its trial state when its partial
    // update computed them, else from the confirmed positions.
    void keepConfirmedEtaThetaEnergies(Range range);
    void reWeightBonds(double factor);
    void reWeightAngles(double factor);
    void reWeightCorrEtaTheta(double factor);
    // The five local-geometry sums of the energy breakdown, each over every
    // chain, from the current positions (storing the cached current values).
    struct LocalGeomBreakdown {
        double bondsC4P = 0.0;
        double bondsPC4 = 0.0;
        double anglesAtP = 0.0;
        double anglesAtC4 = 0.0;
        double etaTheta = 0.0;
    };
    LocalGeomBreakdown calcLocalGeomBreakdown();

    // ---- non-local energy ------------------------------------------------
    double calcExVolumeEnergyAfter(Range range);
    double calcExVolumeEnergyBefore(Range range);
    void calcPartialExVolumeEnergy(Range range);
    double calcTotalExVolumeEnergy();
    // Files the confirmed N atoms of the range's real nucleotides in the
    // neighbour grid; the first call files every nucleotide.
    void fileConfirmedNitrogens(Range range);
    // After forget(): the kept pairs of the range's rigid body that its
    // neighbour lists hold are stamped with the body.
    void renewCarriedPairEnergies(Range range);
    double calcBasePairingEnergyAfter(int a, int b);
    double calcBasePairingEnergyBefore(int a, int b);
    // calcBasePairingEnergyBefore, kept for later attempts.
    double keptBasePairingEnergyBefore(int a, int b);
    void calcPartialBasePairingEnergy();
    double calcTotalBasePairingEnergy();
    double calcTotalShortStackingEnergy();
    double limitingSpherePenalty(const Point3D& p) const;
    double calcRadiusGyrationEnergyAfter(Range range);
    double calcRadiusGyrationEnergyBefore(Range range);
    void calcPartialRadiusGyrationEnergy(Range range);
    double calcTotalRadiusGyrationEnergy();
    void setLimitingSphereRadius(double r);
    void setLimitingSphereWeight(double w);
    void calcRadiusOfLimitingSphere();
    void calcCenterOfMass();
    void calcRadiusOfGyrationParams();

    // ---- moves -------------------------------------------------------------
    Point3D getVector(double r);
    Range sampleNitrogenLocation();
    Range oneAtomMove();
    Range oneAtomMove(int k);
    Range twoAtomsMove();
    Range twoAtomsMove_P_C4(int k);
    Range twoAtomsMove_C4_P(int k);
    Range fragmentMove();
    Range rotateInside();
    bool hasPrev(int i) const { return nucleotides[i].prev != nullptr; }
    bool hasNext(int i) const { return nucleotides[i].next != nullptr; }

private:
    Point3D drawStepVector();
    double drawBondLengthPC4(int k);
    double drawBondLengthC4P(int k);
    void restoreBondsAroundP_C4(int k);
    void restoreBondsAroundC4_P(int k);
    bool isStretchMovable(int lo, int hi);
    bool placeStretch(int lo, int hi, bool startAtC4, bool endAtC4);

public:
    // ---- Monte Carlo step ------------------------------------------------
    // The replicas of a run make their steps in parallel threads: a step
    // touches only its own structure, never static or global mutable state.
    void simulationStep();
    Range moveChain();
    Range makeMove(int kind);
    int chooseLocalMoves();
    // Metropolis-Hastings: logProposalRatio is the move's ln(q(new -> old) /
    // q(old -> new)), 0 for the symmetric moves (the plain Metropolis rule).
    int makeDecision(double logProposalRatio = 0.0);
    void initFractionsOfMoves(const InputParam& param);

    // ---- chain from a PDB file, run set-up ---------------------------------
    // A residue name, blanks removed, to a base type: "A" or "rA" is A (0), and
    // so on for C, G and U; -1 for any other name.
    static int baseTypeOfResidueName(const char* bareName);
    // Reads residue k of the reader's selected chain into nucl; returns the
    // number of errors found in it.
    static int readNucleotideFromPDB(const T_read_pdb& pdb, int k, Nucleotide_Base3Atoms& nucl);
    // Places the chain's dummy after its last nucleotide; 1 (an error) for a
    // chain shorter than 3 nucleotides.
    int placeDummyAfterPDBChain(const ChainRecord& chain);
    // The dummy's P and C4' one backbone step beyond the last nucleotide.
    static void placeDummyAfter(const Nucleotide_Base3Atoms& beforeLast, const Nucleotide_Base3Atoms& last,
                                Nucleotide_Base3Atoms& dummy);
    // Freezes or anchors atoms by their occupancy (see createFromPDB).
    void applyPositionConstraints();
    // The two halves of initializeChain around the move fractions, so that a
    // derived structure can add its own steps between them: seeding, the
    // chains and the user's weights; then the energy function, the first
    // energy, the outputs and the first confirmation.
    void initializeChainModel(const InputParam& param);
    void initializeChainEnergyAndOutput(const InputParam& param);

    // ---- output ------------------------------------------------------------
    void initializeOutput(const char* name);
    void initializeOutput(const char* name, int replicaIndex);
    void createProflBondsFile();
    void writeOutputToPDB();
    void writeSecondStrcToFile();
    // The Watson-Crick pairs of the current positions as bracket lines, as
    // writeSecondStrcToFile writes them (chains separated by a blank).
    std::vector<std::string> detectedBracketLines();
    // A trajectory frame's positions (P, C4', N, C2, C4/C6 per real
    // nucleotide) become the current and best positions; the dummies follow
    // their chains and every nucleotide's frames are computed anew.
    void placeFramePositions(const std::vector<Point3D>& positions);
    // Makes the current structure the best one when no confirmed move saved
    // one since the last frame (the best energy is above the current one).
    void settleBestStructure();
    // The frame of writeRNAStructure, from the saved best structure: callers
    // settle it first, so that restraintEnergy (0 without restraints, else the
    // restraint energy saved with it) belongs to it; the second energy of the
    // header is the best energy less restraintEnergy.
    void writeTrajectoryFrame(double restraintEnergy);
    // outputBasename followed by "-NNNNNN" (frameNumber) and extension.
    std::string frameFileName(const char* extension) const;
    // Copies text into outputBasename; a text that does not fit ends the program.
    void setOutputBasename(const char* text);
    // Opens outputBasename.trafl as the trajectory and writes outputBasename.bonds.
    void openOutputFiles();

    // ---- state -------------------------------------------------------------
    Point3D centerOfMass;
    PairWiseEXVolume exVol_C4_C4;
    PairWiseEXVolume exVol_N_C4;
    PairWiseEXVolume exVol_N_P;
    PairWiseEXVolume exVol_C4_P;
    PairWiseEXVolume exVol_P_P;
    PairWiseEXVolume exVol_P_C2;
    PairWiseEXVolume exVol_P_C46;
    PairWiseEXVolume exVol_C4_C2;
    PairWiseEXVolume exVol_C4_C46;
    // The largest range of the terms of a base's atoms with a C4' atom, and
    // with a P atom.
    double baseC4Range = 0.0;
    double basePRange = 0.0;
    uint64_t randState = 0;
    uint64_t seed = 0;
    double limitingSphereRadius = 0.0;
    double limitingSphereRadiusSqr = 0.0;
    double limitingSphereWeight = 1.0;
    int64_t nAcceptedDownhill = 0;
    int64_t nAcceptedMetropolis = 0;
    MoveTally moveTally;
    int nBasesInContactBefore = 0;
    int nBasesInContactAfter = 0;
    int numberOfNucleotides = 0;
    int numberOfNucleotides_with_dummies = 0;
    // Contact lists: the first nBasesInContact... entries are the pairs of the
    // latest pass; a pass that finds more pairs than fit enlarges its list.
    std::vector<std::pair<int, int>> basesInContactAfter;
    std::vector<std::pair<int, int>> basesInContactBefore;
    // Confirmed N atoms of the real nucleotides, filed once the structure is
    // first confirmed; until then the pair passes visit every nucleotide.
    NeighbourGrid nitrogenGrid;
    // The same N atoms with their neighbour lists, filed with the grid.
    NeighbourLists neighbourLists;
    std::vector<int> nearbyNucleotides;  // scratch of the pair passes, room for every nucleotide
    // The grid's cells around the last far query of a pair pass, which the
    // next nucleotides of a moved stretch often share.
    NeighbourGrid::CellNeighbourhood nearbyCells;
    // The pair energies of the confirmed state that the passes computed, kept
    // until one of the two nucleotides is confirmed elsewhere.
    ConfirmedPairEnergies confirmedPairEnergies;
    std::vector<ChainRecord> chains;
    int numberOfChains = 0;
    int replicaNumber = 1;
    std::unique_ptr<Nucleotide_Base3Atoms[]> nucleotides;
    std::unique_ptr<OutputFile> trajectory;  // open from initializeOutput to the end of the structure
    std::string frameText;                   // the frame being written, kept to reuse its room
    char outputBasename[200] = {0};
    // The name of the run's own files: outputBasename without a replica's suffix.
    std::string runBasename;
    std::vector<Atom*> backbone;  // 2k: P, 2k+1: C4' of real nucleotide k
    std::vector<Atom*> atoms;     // 5k..5k+4: P, C4', N, C2, C4/C6 of real nucleotide k
    Histogram1D distPC;
    Histogram1D distCP;
    Histogram1D anglePCP;
    Histogram1D angleCPC;
    Histogram2D etaTheta;
    std::unique_ptr<Histograms3D_ReadAndStore> histograms3D;
    std::unique_ptr<Ellipsoids_ReadAndStore> ellipsoids;
    std::unique_ptr<RNAConformers_ReadAndStore> conformers[4];
    double temperature = 0.0;
    int nConfirmedMoves = 0;
    int frameNumber = 1;
    LowestFrame lowestFrame;  // the written frame of lowest energy
    // Confirmed since the best structure was last saved (all of them after
    // allocateTables): a save copies only these.
    UnsavedNucleotides unsavedNucleotides;
    double energy = 0.0;
    double bestEnergy = LARGEST_ENERGY;
    double energyBefore = 0.0;
    double basePairingEnergy = 0.0;
    double basePairingEnergyBefore = 0.0;
    double exVolumeEnergy = 0.0;
    double exVolumeEnergyBefore = 0.0;
    double radiusGyrationEnergy = 0.0;
    double radiusGyrationEnergyBefore = 0.0;
    double localGeomEnergy = 0.0;
    // The eta-theta term of index k (nucleotides k..k+2) at the last
    // confirmation: a rigid stretch keeps those inside it, as its energy does.
    std::vector<double> confirmedEtaThetaEnergies;
    // The eta-theta terms of index k that the After form computed last, and
    // whether those of the latest partial update belong to the trial state
    // not yet settled: its confirmation keeps them instead of computing them
    // again.
    std::vector<double> trialEtaThetaEnergies;
    bool trialEtaThetaEnergiesPending = false;
    double localGeomEnergyBefore = 0.0;
    HelixStackingEnergy helixStacking;  // its energy and confirmed copy
    double fractionOfOneAtomMoves = 0.45;
    double fractionOfTwoAtomsMoves = 0.44;
    double fractionOfNitrogenAtomMoves = 0.1;
    double fractionOfFragmentMoves = 0.01;
    double fractionOfRotateEndMoves = 0.0;
    double fractionOfPairPivotMoves = 0.0;
    double fractionOfCrankshaftMoves = 0.0;
    // The pairs that the pair pivot closes. Their number grows with the square
    // of the length (a 16,000-nt chain has tens of millions), so they are
    // listed only for a structure that makes pair pivots: when the move
    // fractions are set, or else at the first pair pivot.
    std::vector<PairCandidate> pairCandidates;
    bool pairCandidatesListed = false;
    void listPairCandidates();
    void (RNAStructure::*partialEnergyFunction)(Range) = &RNAStructure::calcPartialBasicChainEnergy;
    double (RNAStructure::*totalEnergyFunction)() = &RNAStructure::calcTotalBasicChainEnergy;
    int (RNAStructure::*moveChooser)() = &RNAStructure::chooseLocalMoves;

    Nucleotide_Base3Atoms& nucleotide(int i) { return nucleotides[i]; }
    const Nucleotide_Base3Atoms& nucleotide(int i) const { return nucleotides[i]; }
    bool isDummy(int i) const { return nucleotides[i].baseType < 0; }
};
