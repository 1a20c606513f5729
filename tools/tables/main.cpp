/*
 * Runs the table derivation from the command line: options are collected first, then the
 * structures are listed, the refinements are fed in, and the tables are written and summarized.
 * Refinement must come before run, because it acts on the run that follows it.
 */
#include "DerivationParameters.h"
#include "TablesDerivation.h"
#include "TrainingSet.h"
#include "geometry/Fatal.h"
#include "geometry/Version.h"

#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

const char* const USAGE =
    "usage: Marlune_tables [-x excluded_list] [-p parameter_file] [-r refinement_folder] structures_folder "
    "output_folder\n"
    "  reads every .pdb file of structures_folder (but those named in excluded_list)\n"
    "  and writes the energy tables of a data directory into output_folder;\n"
    "  with -r, refines the base-base tables with the simulated models of refinement_folder/simulated\n"
    "  against the natives of refinement_folder/native; each further -r adds its own correction\n"
    "  (rounds of refinement, each folded with the tables of the round before)\n";

}  // namespace

int main(int argc, char** argv)
{
    answerVersionRequest(argc, argv, "Marlune_tables");
    std::string excludedList;
    std::vector<std::string> refinementFolders;
    DerivationParameters parameters;
    int option;
    while ((option = getopt(argc, argv, "x:p:r:")) != -1) {
        if (option == 'x')
            excludedList = optarg;
        else if (option == 'p')
            parameters.readFile(optarg);
        else if (option == 'r')
            refinementFolders.push_back(optarg);
        else
            fatal("%s", USAGE);
    }
    // getopt leaves optind at the first argument that is not an option; exactly the two folders
    // must remain.
    if (argc - optind != 2)
        fatal("%s", USAGE);

    const TrainingSet set = TrainingSet::fromFolder(argv[optind], excludedList);
    TablesDerivation derivation(parameters);
    // Command-line order is kept, because each round builds on the tables of the round before.
    for (const std::string& folder : refinementFolders)
        derivation.refineWith(TrainingSet::fromFolder(folder + "/native", ""),
                              TrainingSet::fromFolder(folder + "/simulated", ""));
    derivation.run(set, argv[optind + 1]);
    derivation.printSummary(stdout);
    return 0;
}
