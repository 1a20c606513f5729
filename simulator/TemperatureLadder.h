#pragma once

// The temperature levels of a replica-exchange run. The configuration chooses
// the ladder:
//   TEMPERATURE_LADDER LINEAR     levels evenly spaced from FINAL_TEMP (the
//                                 coldest) to INIT_TEMP (the default);
//   TEMPERATURE_LADDER GEOMETRIC  a constant ratio between neighbours from
//                                 FINAL_TEMP to INIT_TEMP;
//   TEMPERATURE_LADDER LENGTH     fitted to the chain length N: the hottest
//                                 level is INIT_TEMP, neighbours differ by at
//                                 most the ratio 1 + LADDER_SPACING / sqrt(N)
//                                 (energy fluctuations grow as sqrt(N), so
//                                 this keeps exchanges going on long chains),
//                                 and the coldest level is FINAL_TEMP or, when
//                                 the replicas cannot span that far at this
//                                 ratio, the lowest level they reach.
// NUMBER_OF_REPLICAS n runs replica exchange with n replicas when -E is not
// given.

#include "RunSettings.h"

#include "structure/InputParam.h"

#include <string>

// The ladder kind of a TEMPERATURE_LADDER value; false for an unknown word.
bool ladderKindFromWord(const std::string& word, LadderKind& kind);

// The number of replicas of a run: the -E value, else the configuration's
// NUMBER_OF_REPLICAS (read here, before any replica exists), else 0.
int replicasOfRun(const InputParam& param);

// Ends the program with a message, before any output file exists, when the
// settings cannot give numberOfReplicas finite temperatures above 0 rising
// from level to level: fewer than 2 replicas where a ladder is asked for,
// temperatures or spacing that are not finite or not above 0.
void checkLadder(const RunSettings& run, int numberOfReplicas);

// The temperature of level r (0 the coldest) for a chain of n nucleotides.
double ladderTemperature(const RunSettings& run, int r, int numberOfReplicas, int nucleotides);
