/*
 * Runs the assembly program as a separate process on small sequence and bracket files, and judges
 * it by its exit status, its output and the files it leaves. Every run works in a temporary
 * directory, whose data link decides which tables the program finds.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two strings match position by position, 36 each. Pair 4-33 closes a junction with two
// hairpin arms, 6-17 and 21-32, leaving 1, 3 and 0 unpaired nucleotides between the helices.
const char* const SEQUENCE = "GGGAAGCGCGAAAGCGCAAACCAGGAAACUGGUCCC\n";
const char* const BRACKETS = "((((.((((....))))...((((....))))))))\n";

ProgramResult assemble(const std::vector<std::string>& args)
{
    return runProgram(MARLUNE_ASSEMBLE_BINARY, args);
}

TEST(AssembleProgramTest, SameInputsGiveTheSameBytes)
{
    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
    dir.write("j.seq", SEQUENCE);
    dir.write("j.ss", BRACKETS);
    // One output name lacks the extension and the other has it; both must end up as a file with a
    // single .pdb.
    const ProgramResult first = assemble({"-s", "j.seq", "-S", "j.ss", "-o", "first"});
    const ProgramResult second = assemble({"-s", "j.seq", "-S", "j.ss", "-o", "second.pdb"});
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // The structure has three loops: the junction and two hairpins.
    EXPECT_EQ(linesOf(first.out).size(), 3u) << first.out;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(first.out.rfind("loop 4-33 multi-branch loop 1,3,0: ", 0), 0u) << first.out;
    EXPECT_EQ(readFile("first.pdb"), readFile("second.pdb"));
    EXPECT_NE(readFile("first.pdb").find("TER"), std::string::npos);
}

// Every refused input ends with status 1, a message, and no model file.
TEST(AssembleProgramTest, BadInputsExitWithoutAModel)
{
    struct Case {
        const char* name;
        const char* sequence;
        const char* brackets;
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<std::string> all = {"-s", "m.seq", "-S", "m.ss", "-o", "model"};
    const Case cases[] = {
        {"an unknown letter", "GGGAAXCCC\n", "(((...)))\n", all,
         "X at position 6 of chain 1 of m.seq is none of A, C, G, U"},
        {"brackets longer than the chain", "GGGAAACCC\n", "(((....)))\n", all, "do not match those of the sequence"},
        {"brackets of two chains for one", "GGGAAACCC\n", "(((. ..)))\n", all, "do not match those of the sequence"},
        {"an unclosed bracket", "GGGAAACCC\n", "((((..)))\n", all, "bracket format"},
        {"a chain too short", "GG GGAAACC\n", "(( ..)).....\n", all, "fewer than 3 nucleotides"},
        {"no bracket file named", "GGGAAACCC\n", "(((...)))\n", {"-s", "m.seq", "-o", "model"}, "-s, -S and -o are needed"},
        {"a missing bracket file", "GGGAAACCC\n", "(((...)))\n", {"-s", "m.seq", "-S", "none.ss", "-o", "model"},
         "none.ss"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case, so that the listing below shows what this run alone
        // left behind.
        ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
        dir.write("m.seq", c.sequence);
        dir.write("m.ss", c.brackets);
        const ProgramResult result = assemble(c.args);
        EXPECT_EQ(result.exitStatus, 1) << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
        // Comparing the whole listing also catches a partial or temporary file under another name,
        // which a check for model.pdb would miss.
        EXPECT_EQ(listDirectory("."), (std::vector<std::string>{"data", "m.seq", "m.ss"})) << c.name;
    }
}

TEST(AssembleProgramTest, WithoutTheLibraryTheProgramStops)
{
    // The default link leads to the test tables instead of the shipped ones used above. The inputs
    // are the valid ones of the first test, so the refusal comes from the tables.
    ScopedWorkDir dir;
    dir.write("j.seq", SEQUENCE);
    dir.write("j.ss", BRACKETS);
    const ProgramResult result = assemble({"-s", "j.seq", "-S", "j.ss", "-o", "model"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("loop_fragments.data"), std::string::npos) << result.err;
    EXPECT_FALSE(fileExists("model.pdb"));
}

}  // namespace
