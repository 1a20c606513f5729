#pragma once

#include "ResidueMatching.h"

#include <string>
#include <vector>

// The command line of Marlune_view:
// [-o page.html] [-n native.pdb [--by-order]] [-a model_AA.pdb]... template.pdb run.trafl [run.trafl]...
struct ViewOptions {
    std::string templateFile;
    std::vector<std::string> trajectoryFiles;
    std::string nativeFile;                  // empty: no native structure
    MatchRule rule = MatchRule::ChainAndNumber;
    std::vector<std::string> allAtomFiles;   // all-atom frames written by Marlune_trafl2pdbs
    std::string pageFile;                    // by default the first trajectory's name ending in .html
};

// "--help" prints the usage on standard output and ends the program with
// status 0; any other misuse prints it on standard error and exits with 1.
ViewOptions parseViewOptions(int argc, char* argv[]);
