/*
 * Turns the argument words into an InputParam in two passes. The getopt scan sets the flags and
 * records the last argument of each letter in a table. After it, exactly one input file is
 * required and the numeric options are converted, each by a helper that ends the program on
 * unusable text. Numeric options that were not given leave the record's defaults alone. File names
 * are kept as pointers into argv, so argv must outlive the record.
 */
#include "CommandLine.h"

#include "geometry/Fatal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

// A letter followed by a colon takes an argument; l and m are plain flags.
const char* const OPTIONS = "n:c:p:P:s:o:d:r:S:t:R:E:T:lm";

// Reads an integer at the start of text as scanf reads one (leading blanks and
// a sign allowed, trailing text ignored). A number outside lowest..highest is
// refused rather than cut to fit.
bool readLeadingInteger(const char* text, long long lowest, long long highest, long long& value)
{
    char* end = nullptr;
    // Cleared because strtoll reports overflow through errno and never resets it itself.
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    // Without digits end stays at text: 'abc' is refused, while '12abc' gives 12.
    if (end == text || errno == ERANGE || number < lowest || number > highest)
        return false;
    value = number;
    return true;
}

long numberOfIterationsFrom(const char* text)
{
    long long number = 0;
    if (!readLeadingInteger(text, LONG_MIN, LONG_MAX, number))
        fatal("error convertion of number of iterations (option -n) into integer number,"
              "given string %s cannot be converted into int\n",
              text);
    // A negative count becomes 0.
    return static_cast<long>(std::max(number, 0LL));
}

long long randomSeedFrom(const char* text)
{
    long long seed = 0;
    if (!readLeadingInteger(text, LLONG_MIN, LLONG_MAX, seed))
        fatal("error conversion of randomSeedArg to integer, variable randomSeedArg is: %s\n", text);
    return seed;
}

int numberOfReplicasFrom(const char* text)
{
    long long replicas = 0;
    if (!readLeadingInteger(text, INT_MIN, INT_MAX, replicas))
        fatal("error conversion of numberOfReplicas /option -E (int)numberOfReplicas/ to integer, "
              "string to convert is: %s\n",
              text);
    return static_cast<int>(replicas);
}

// The whole word must be a whole number from 1 up.
int numberOfThreadsFrom(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const long threads = std::strtol(text, &end, 10);
    // strtol would skip blanks and take a sign, so this test is what refuses ' 4' and '+4'; the
    // test of end refuses '4x'.
    const bool startsWithDigit = std::isdigit(static_cast<unsigned char>(text[0])) != 0;
    if (!startsWithDigit || *end != '\0' || errno == ERANGE || threads < 1 || threads > INT_MAX)
        fatal("the number of threads (option -T) has to be a whole number of 1 or more, given: '%s'\n", text);
    return static_cast<int>(threads);
}

}  // namespace

void showHelp()
{
    fatal("  Incorrect usage !\n\n"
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
          "  -T number_of_threads for the replicas (default: all cores)\n\n");
}

void testParam(char firstCharacter)
{
    if (firstCharacter == '-')
        showHelp();
}

InputParam parseCommandLine(int argc, char* argv[])
{
    InputParam param;
    // The last argument given to each option letter; -p and -P share 'p'.
    std::array<const char*, 128> argumentOf{};
    optind = 0;  // a fresh scan of argv, with the parser's state reset
    for (int option; (option = getopt(argc, argv, OPTIONS)) != -1;) {
        switch (option) {
        case '?':
            // showHelp does not return, so this case cannot run on into the next.
            showHelp();
        case 'l':
            param.pdbListFlag = 1;
            break;
        case 'm':
            param.mOptionFlag = 1;
            break;
        case 'T':
            // Not tested for a leading '-': a negative count gets its own message.
            argumentOf['T'] = optarg;
            break;
        case 'P':
            param.atomPositionConstraints = 1;
            // -P is stored as -p with the constraint flag raised; the flag stays set even if a
            // later -p replaces the file name.
            option = 'p';
            [[fallthrough]];
        default:
            // optind already points past the argument. For '-n 5' the word before it is '5' and
            // passes; for '-n5' it is '-n5' itself, so the joined form shows the usage text.
            testParam(argv[optind - 1][0]);
            argumentOf[option] = optarg;
        }
    }

    const char* sequenceFile = argumentOf['s'];
    const char* pdbFile = argumentOf['p'];
    // Equal truth values mean that both inputs or neither were given.
    if ((sequenceFile != nullptr) == (pdbFile != nullptr))
        showHelp();
    param.inputIsPDB = pdbFile != nullptr;
    param.inputFileName = param.inputIsPDB ? pdbFile : sequenceFile;

    // Converted after the scan, so with '-n x -n 5' only the 5 is read.
    if (argumentOf['n'])
        param.numberOfIterations = numberOfIterationsFrom(argumentOf['n']);
    param.outputFileName = argumentOf['o'];
    param.configFileName = argumentOf['c'];
    param.restraintsFileName = argumentOf['r'];
    param.secondStrcFileName = argumentOf['S'];
    param.dyeRestraintsFileName = argumentOf['d'];
    param.tOptionArgument = argumentOf['t'];
    if (argumentOf['R'])
        param.randomSeed = randomSeedFrom(argumentOf['R']);
    if (argumentOf['E'])
        param.numberOfReplicas = numberOfReplicasFrom(argumentOf['E']);
    if (argumentOf['T'])
        param.numberOfThreads = numberOfThreadsFrom(argumentOf['T']);
    return param;
}
