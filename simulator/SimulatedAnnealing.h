#pragma once

#include "RunSettings.h"
#include "Simulation.h"

#include "structure/RNAStructure.h"

#include <memory>

// Simulated annealing: one structure whose temperature moves linearly from
// initTemp to finalTemp over the run, with a trajectory frame every
// traWriteInEveryNIterations iterations. The same class is one replica of a
// replica-exchange run, which sets it up and drives it through the replica
// helpers below.
class SimulatedAnnealing : public Simulation {
public:
    void setSimulationParam(InputParam param) override;
    long getNumberOfIterations(InputParam param) override;
    void makeSimulation() override;

    // Creates the structure the command line asks for and initializes it.
    void chooseTypeOfChain(InputParam param);
    // Reads the configuration file named in param into the run settings and
    // the overrides of param.
    void readConfigFile(InputParam* param);
    void makeNSimulationSteps(int n);

    // ---- replica side --------------------------------------------------------
    // Sets up replica r (0-based) of param.numberOfReplicas on its level of the
    // linear temperature ladder from finalTemp (r = 0) to initTemp, with a
    // seed of its own derived from the run seed that param carries.
    void setSimulationParamAsReplica(InputParam param, int r);
    // Energy report, PDB and detected secondary structure (when forced or
    // when every frame gets one), then a trajectory frame.
    void writeTraflPdbData(int level, int forcePdb);
    // Acceptance summary and the final energy check of the replica.
    void displayEndingInfo(int level);

    RunSettings settings;  // numberOfIterations, initTemp, finalTemp, traWriteInEveryNIterations
    std::unique_ptr<RNAStructure> structure;
    int pdbListFlag = 0;
    double tempStep = 0.0;

private:
    // The run settings that neither the configuration nor the structure can
    // make sound end the program here, before any output file is touched.
    void checkAnnealingSettings() const;
    void checkReplicaSettings() const;
    void checkRunLength() const;
    void printAcceptanceCounts() const;
};
