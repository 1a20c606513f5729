/*
 * Starts the simulator with command lines that end in a failure and compares its messages, after a
 * fixed banner, with the expected text. The tests hand tables of arguments and messages to one
 * shared check, which also wants status 1 and an empty standard output. Together they pin down the
 * order of the program's start: the data directory is looked for before the options are read, and
 * the options are judged before the input file is opened.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string BANNER = "\nMarlune 0.1\n\n program compiled as Marlune3: 3 atoms per base\n\n";

const std::string NO_DATA =
    "directory 'data' is not detected\n"
    "please supply a copy of the 'data' directory in your working Marlune directory, or make a symbolic link "
    "(recommended) named 'data' pointing to the 'data' directory\n\n"
    "the 'data' directory contains: energy function terms, etc.\n\n";

const std::string HELP =
    "  Incorrect usage !\n\n"
    "--------------------Options--------------------\n\n"
    "  -s input_file_sequence\n\n"
    "Or:\n\n"
    "  -p input_file_PDB\n\n"
    "  -P input_file_PDB  <--- interprets occupancy and bfactor as a atom position restrains\n\n"
    "Optional:\n\n"
    "  -o output_file_name\n\n"
    "  -S input_second_strc_file\n\n"
    "  -l program generates list of pdb files (each trajectory frame is written additionally to pdb)\n\n"
    "  -n number_of_iterarions\n\n"
    "  -r restraints_file\n\n"
    "  -c simulation_config_file\n\n"
    "  -R random seed generator start (int number), if not specified generator is initiated from clock\n\n"
    "  -E swiches on Replica Exchange Monte Carlo Method mode\n\n"
    "  -T number_of_threads for the replicas (default: all cores)\n\n";

struct Case {
    std::vector<std::string> args;
    std::string err;  // after the banner
};

void expectFailure(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const ProgramResult result = runProgram(MARLUNE_BINARY, c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(result.exitStatus, 1);
        // The whole text has to match, not just its end, so an additional line on standard error
        // fails too.
        EXPECT_EQ(result.err, BANNER + c.err);
        EXPECT_EQ(result.out, "");
    }
}

TEST(MarluneCommandLineTest, WithoutDataDirectoryNothingIsParsed)
{
    ScopedWorkDir dir(false);
    dir.write("data", "a file, not a directory\n");
    // The unknown option -x brings no complaint of its own, which shows that the data check comes
    // before the options are read.
    expectFailure({{{}, NO_DATA}, {{"-s", "seq"}, NO_DATA}, {{"-x"}, NO_DATA}});
}

TEST(MarluneCommandLineTest, UnusableCommandLineShowsTheHelp)
{
    ScopedWorkDir dir;
    const std::string program = MARLUNE_BINARY;
    // getopt takes the following word as a value even when it starts with a dash, so -n gets -5
    // and -s gets -o. The help then comes without a message from getopt, unlike in the last three
    // cases.
    expectFailure({
        {{}, HELP},
        {{"-o", "out", "-n", "10"}, HELP},
        {{"-s", "seq", "-p", "model.pdb"}, HELP},
        {{"-P", "model.pdb", "-s", "seq"}, HELP},
        {{"-s", "seq", "-n100"}, HELP},
        {{"-s", "seq", "-n", "-5"}, HELP},
        {{"-s", "-o", "out"}, HELP},
        {{"-s", "seq", "-R", "-3"}, HELP},
        {{"-s", "seq", "-x"}, program + ": invalid option -- 'x'\n" + HELP},
        {{"-h"}, program + ": invalid option -- 'h'\n" + HELP},
        {{"-s", "seq", "-n"}, program + ": option requires an argument -- 'n'\n" + HELP},
    });
}

TEST(MarluneCommandLineTest, UnreadableNumbersAreNamed)
{
    ScopedWorkDir dir;
    const std::string iterations = "error convertion of number of iterations (option -n) into integer number,given "
                                   "string %s cannot be converted into int\n";
    // text is taken by value because replace changes it, while the message templates are used
    // again. A template without %s would make replace throw, as find then returns npos.
    const auto withWord = [](std::string text, const std::string& word) {
        return text.replace(text.find("%s"), 2, word);
    };
    const std::string seed = "error conversion of randomSeedArg to integer, variable randomSeedArg is: %s\n";
    const std::string replicas =
        "error conversion of numberOfReplicas /option -E (int)numberOfReplicas/ to integer, string to convert is: %s\n";
    // 4294967298 is 2^32 + 2 and would turn into a plausible 2 if cut to 32 bits, so it has to be
    // refused. The long row of nines does not fit into 64 bits either.
    expectFailure({
        {{"-s", "seq", "-n", "abc"}, withWord(iterations, "abc")},
        {{"-s", "seq", "-n", "99999999999999999999"}, withWord(iterations, "99999999999999999999")},
        {{"-s", "seq", "-R", "x7"}, withWord(seed, "x7")},
        {{"-s", "seq", "-E", "two"}, withWord(replicas, "two")},
        {{"-s", "seq", "-E", "4294967298"}, withWord(replicas, "4294967298")},
        {{"-p", "model.pdb", "-E", ""}, withWord(replicas, "")},
    });
}

TEST(MarluneCommandLineTest, ThreadCountMustBeAPositiveWholeNumber)
{
    ScopedWorkDir dir;
    dir.write("seq", "GGGCGCAAGCC\n");
    const auto message = [](const std::string& word) {
        return "the number of threads (option -T) has to be a whole number of 1 or more, given: '" + word + "'\n";
    };
    std::vector<Case> cases;
    // strtol would read a 2 from "2x", " 2" and "+2" alike; -T has to refuse all three.
    for (const char* word : {"0", "-2", "two", "2x", "", " 2", "+2", "99999999999999999999"})
        cases.push_back({{"-s", "seq", "-E", "2", "-T", word}, message(word)});
    expectFailure(cases);
    // The refusal comes before the run makes a file: just the data link and the input are there.
    EXPECT_EQ(listDirectory("."), (std::vector<std::string>{"data", "seq"}));
}

TEST(MarluneCommandLineTest, UsableCommandLineReachesTheRun)
{
    // Without an input file each run stops when it builds its structure.
    ScopedWorkDir dir;
    const std::string annealing = ".reading parameteres\nclass RNAStructure: Marlune3 flag is set\n";
    const std::string exchange =
        "Replica Exchange Monte Carlo Method is SWITCHED ON\n2 replicas were ordered\n\n"
        ".reading parameteres\n\nsetting random seed = 5\ninitiating replica nr:  1\nnumber of iterations = 0\n"
        "trajectory write in every 10 iterations\nafter each trajectory write attempt of changing replicas will be "
        "done\nclass RNAStructure: Marlune3 flag is set\n";
    const std::string noSequence = "Error in opening file seq\n";
    // Letters after a number pass here, unlike with -T: -n accepts 12abc. A single replica, -E 1,
    // gives the plain annealing messages.
    expectFailure({
        {{"-s", "seq"}, annealing + noSequence},
        {{"-s", "seq", "-n", "12abc", "-t", "any", "-m", "-E", "1"}, annealing + noSequence},
        {{"-s", "seq", "-E", "2", "-R", "5"}, exchange + noSequence},
    });
    // Run outside expectFailure because the error for an unreadable PDB file goes to standard
    // output, which that check wants empty.
    const ProgramResult pdb = runProgram(MARLUNE_BINARY, {"-P", "model.pdb", "-E", "0"});
    EXPECT_EQ(pdb.exitStatus, 1);
    EXPECT_EQ(pdb.err, BANNER + annealing + "\nreading input pdb file: model.pdb\n");
    EXPECT_EQ(pdb.out, "error reading file: model.pdb\n");
}

}  // namespace
