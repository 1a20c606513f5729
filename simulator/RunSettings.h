#pragma once

#include <optional>

// How the temperatures of a replica-exchange run are laid out (see
// TemperatureLadder.h).
enum class LadderKind { Linear, Geometric, Length };

// The length, temperature schedule and write interval of one run, and the
// temperature ladder and exchange interval of a replica-exchange run. The run
// sets these defaults; the configuration file may change them.
struct RunSettings {
    long numberOfIterations = 0;
    double initTemp = 0.95;
    double finalTemp = 0.5;
    int traWriteInEveryNIterations = 10;
    std::optional<int> exchangeInEveryNIterations;  // EXCHANGE_IN_EVERY_N_ITERATIONS; else the write interval
    std::optional<int> numberOfReplicas;  // NUMBER_OF_REPLICAS
    bool ladderGiven = false;             // TEMPERATURE_LADDER was given
    LadderKind ladder = LadderKind::Linear;
    double ladderSpacing = 1.0;  // LADDER_SPACING
};
