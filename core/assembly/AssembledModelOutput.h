#pragma once

#include "assembly/PlacedModel.h"

#include <string>

// Writes the model as the simulator writes its coarse-grained PDB files
// (chains A, B, ... numbered from 1), which Marlune -p reads as a start.
// Every nucleotide must be placed.
void writeAssembledModel(const std::string& path, const PlacedModel& model);
