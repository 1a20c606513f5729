#pragma once

#include "restraints/RNAStructureWithRestraints.h"

#include <cstddef>
#include <cstdint>

// The body of a target of a restraint file reader: the reader attaches the
// restraints or dyes of the input to a structure of two chains, built once
// from a sequence with the test tables and cleared after every input.
int fuzzRestraintReader(const uint8_t* data, size_t size, void (RNAStructureWithRestraints::*read)(const char*));
