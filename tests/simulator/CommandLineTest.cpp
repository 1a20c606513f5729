/*
 * Turns lists of words into command lines, passes them to parseCommandLine and checks the record
 * that comes back. The option test compares a one-line text of the record, so an option that also
 * disturbs an unrelated field in that text fails too. The number test looks at single fields and
 * covers trailing letters, signs and limits. The record points into the words it was parsed from,
 * so these are kept in static storage for the whole program.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

InputParam parse(std::vector<std::string> words)
{
    // The record refers to the words, which live as long as the test.
    static std::vector<std::vector<std::string>> kept;
    // A later push_back may move the inner vectors, but a moved vector keeps its buffer. The
    // strings stay where they are, and so do the characters that earlier records point to.
    kept.push_back(std::move(words));
    // The parser expects the program name in front, as main receives it. It is a literal, so it
    // must not be written to.
    std::vector<char*> argv = {const_cast<char*>("Marlune")};
    for (std::string& word : kept.back())
        argv.push_back(word.data());
    // The closing null is not counted: {"-s", "seq"} gives four entries and a count of 3.
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

// Every field the parser sets, names by their text.
std::string describe(const InputParam& p)
{
    // An unset name prints as a bare dash and a set one in quotes, so a file actually named "-" is
    // still told apart.
    const auto text = [](const char* name) { return name ? "'" + std::string(name) + "'" : std::string("-"); };
    std::ostringstream out;
    // The weights and move fractions are folded into one final 0 or 1, which tells that some
    // override is set but not which.
    out << "pdb " << p.inputIsPDB << " input " << text(p.inputFileName) << " constraints " << p.atomPositionConstraints
        << " output " << text(p.outputFileName) << " iterations " << p.numberOfIterations << " restraints "
        << text(p.restraintsFileName) << " ss " << text(p.secondStrcFileName) << " dye "
        << text(p.dyeRestraintsFileName) << " t " << text(p.tOptionArgument) << " m " << p.mOptionFlag << " config "
        << text(p.configFileName) << " list " << p.pdbListFlag << " replicas " << p.numberOfReplicas << " seed "
        << p.randomSeed << " threads " << p.numberOfThreads << " overrides "
        << (p.bondsWeight || p.anglesWeight || p.torsAnglesWeight || p.etaThetaWeight ||
            p.secondStrcRestraintsWeight || p.limitingSphereRadiusOverride || p.limitingSphereWeightOverride ||
            p.fractionOfOneAtomMovesOverride || p.fractionOfTwoAtomsMovesOverride ||
            p.fractionOfNitrogenAtomMovesOverride || p.fractionOfFragmentMovesOverride);
    return out.str();
}

TEST(CommandLineTest, OptionsFillTheRecord)
{
    struct Case {
        std::vector<std::string> words;
        std::string expected;
    };
    // The unset state of the fields from output to threads. Iterations start at -1, which differs
    // from an explicit 0.
    const std::string none = " output - iterations -1 restraints - ss - dye - t - m 0 config - list 0 replicas 0 seed 0 threads 0";
    // The last input option decides the file, but the constraints set by -P remain when a later -p
    // replaces its file. Words that belong to no option are skipped, and "-ml" counts as -m and -l
    // together.
    const std::vector<Case> cases = {
        {{"-s", "seq"}, "pdb 0 input 'seq' constraints 0" + none + " overrides 0"},
        {{"-s", "a", "-s", "b"}, "pdb 0 input 'b' constraints 0" + none + " overrides 0"},
        {{"-p", "a.pdb"}, "pdb 1 input 'a.pdb' constraints 0" + none + " overrides 0"},
        {{"-p", "a.pdb", "-P", "b.pdb"}, "pdb 1 input 'b.pdb' constraints 1" + none + " overrides 0"},
        {{"-P", "a.pdb", "-p", "b.pdb"}, "pdb 1 input 'b.pdb' constraints 1" + none + " overrides 0"},
        {{"word", "-s", "seq", "other"}, "pdb 0 input 'seq' constraints 0" + none + " overrides 0"},
        {{"-s", "seq", "-o", "out", "-n", "200", "-r", "rst", "-S", "ss", "-d", "dye", "-t", "any", "-m", "-c",
          "conf", "-l", "-E", "3", "-R", " -9", "-T", "2"},
         "pdb 0 input 'seq' constraints 0 output 'out' iterations 200 restraints 'rst' ss 'ss' dye 'dye' t 'any' "
         "m 1 config 'conf' list 1 replicas 3 seed -9 threads 2 overrides 0"},
        {{"-ml", "-s", "seq"},
         "pdb 0 input 'seq' constraints 0 output - iterations -1 restraints - ss - dye - t - m 1 config - list 1 "
         "replicas 0 seed 0 threads 0 overrides 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(parse(c.words)), c.expected) << ::testing::PrintToString(c.words);
}

// Reading stops at the first character that is not part of the number, so "12abc" gives 12 and
// "+7x" gives 7. A negative iteration count becomes 0, whereas a negative replica count is kept as
// it is. The large values are the greatest that signed 64-bit and 32-bit integers hold, and must
// arrive unchanged.
TEST(CommandLineTest, NumbersAreReadFromTheStartOfTheWord)
{
    EXPECT_EQ(parse({"-s", "seq", "-n", "12abc"}).numberOfIterations, 12);
    // The leading blank keeps the word from starting with a dash, as an option does, and is
    // skipped when the number is read.
    EXPECT_EQ(parse({"-s", "seq", "-n", " -5"}).numberOfIterations, 0);
    EXPECT_EQ(parse({"-s", "seq", "-n", "0"}).numberOfIterations, 0);
    EXPECT_EQ(parse({"-s", "seq", "-R", "+7x"}).randomSeed, 7);
    EXPECT_EQ(parse({"-s", "seq", "-R", "9223372036854775807"}).randomSeed, 9223372036854775807LL);
    EXPECT_EQ(parse({"-s", "seq", "-E", "2147483647"}).numberOfReplicas, 2147483647);
    EXPECT_EQ(parse({"-s", "seq", "-E", " -2"}).numberOfReplicas, -2);
}

}  // namespace
