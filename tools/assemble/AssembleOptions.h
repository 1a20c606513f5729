#pragma once

#include <string>

// The command line of Marlune_assemble: -s sequence -S brackets -o output.
struct AssembleOptions {
    std::string sequenceFile;
    std::string bracketFile;
    std::string outputFile;  // the -o name, with ".pdb" added unless it ends so
};

// "--help" prints the usage on standard output and ends the program with
// status 0; any other misuse prints it on standard error and exits with 1.
AssembleOptions parseAssembleOptions(int argc, char* argv[]);
