#pragma once

#include "ResidueMatching.h"

#include <string>

// The command line of Marlune_compare: [--by-order] model.pdb reference.pdb.
struct CompareOptions {
    std::string modelFile;
    std::string referenceFile;
    MatchRule rule = MatchRule::ChainAndNumber;
};

// "--help" prints the usage on standard output and ends the program with
// status 0; any other misuse prints it on standard error and exits with 1.
CompareOptions parseCompareOptions(int argc, char* argv[]);
