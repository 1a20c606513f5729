#pragma once

#include "geometry/Arccos.h"
#include "structure/RNAStructure.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <memory>
#include <string>

// A structure built from a sequence file written into the working directory,
// which holds the test tables.
inline std::unique_ptr<RNAStructure> structureFromSequence(const ScopedWorkDir& dir, const std::string& sequence,
                                                           uint64_t seed = 7)
{
    initRemoteFunctions();
    auto structure = std::make_unique<RNAStructure>();
    structure->seed = seed;
    structure->randState = seededRand48State(seed);
    const std::string file = dir.write("chains.seq", sequence + "\n");
    structure->createFromSequence(file.c_str());
    return structure;
}
