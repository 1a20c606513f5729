#pragma once

#include "secondary/NearestNeighbourEnergy.h"

#include <string>
#include <utility>
#include <vector>

// The secondary structure of one or two chains predicted by the
// nearest-neighbour model: the structure of minimum free energy, and the
// centroid of the Boltzmann ensemble (the pairs whose probability exceeds
// one half), which leaves out the pairs the model is unsure of. Pairs are
// (i, j), i < j, over the nucleotides of both chains counted from 0, in
// increasing order of i.
enum class PredictedPairs { None, Centroid, MinimumFreeEnergy };

struct PredictedSecondaryStructure {
    std::vector<std::pair<int, int>> minimumFreeEnergyPairs;
    double minimumFreeEnergy = 0.0;  // kcal/mol
    std::vector<std::pair<int, int>> centroidPairs;

    const std::vector<std::pair<int, int>>& pairs(PredictedPairs kind) const
    {
        return kind == PredictedPairs::MinimumFreeEnergy ? minimumFreeEnergyPairs : centroidPairs;
    }
};

// The model of one or two chains of A, C, G and U (any other letter ends the
// program with a message).
NearestNeighbourEnergy nearestNeighbourModelOf(const std::vector<std::string>& chains);

PredictedSecondaryStructure predictSecondaryStructure(const NearestNeighbourEnergy& model);

// The longest chains (both together) whose structure is predicted: the
// tables grow with the square of the length and their filling with its cube.
constexpr int MAX_PREDICTED_NUCLEOTIDES = 1000;
