/*
 * Feeds bracket notation to RNASecondStrc through a file in a work directory and checks the pairs,
 * the chain listing on stderr and the messages with which bad input ends the program. Accepted
 * texts go through pairsOf, which returns the pairs and leaves the messages in err. Refused texts
 * go through expectRefused, which expects exit code 1 and a given message. Both take the text as a
 * whole file, so its blanks, blank lines and line ends matter.
 */
#include "core/structure/LiteralPattern.h"
#include "files/RNASecondStrc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Pair = std::tuple<int, int, int, int>;  // openPos, closePos, openChain, closeChain

class RNASecondStrcTest : public ::testing::Test {
protected:
    ScopedWorkDir dir;
    std::string err;

    std::vector<Pair> pairsOf(const std::string& text)
    {
        dir.write("ss.txt", text);
        testing::internal::CaptureStderr();
        const RNASecondStrc structure("ss.txt");
        // Holds the messages of the latest call only, so a test must look at err before it calls
        // pairsOf again.
        err = testing::internal::GetCapturedStderr();
        std::vector<Pair> pairs;
        for (const T_WW_Pair& p : structure.get_list_WW_Pairs())
            pairs.emplace_back(p.openPos, p.closePos, p.openChain, p.closeChain);
        return pairs;
    }

    void expectRefused(const std::string& text, const std::string& message)
    {
        // The trace is cut at 60 characters because one refused text has a line of over 8000.
        SCOPED_TRACE(text.substr(0, 60));
        dir.write("bad.txt", text);
        EXPECT_EXIT(RNASecondStrc("bad.txt"), ::testing::ExitedWithCode(1),
                    literalPattern(message));
    }

    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(RNASecondStrcTest, PairsInTheOrderOfTheirClosingBrackets)
{
    // Positions count from 0 within each chain, and a closing bracket takes the nearest open one,
    // even in an earlier chain. In "((.. ..))" position 2 of chain 1 closes position 1 of chain 0,
    // which gives {1, 2, 0, 1}. Other characters only take up a position, so "(A<b)x" pairs 0 with
    // 4.
    const struct {
        std::string text;
        std::vector<Pair> pairs;
    } cases[] = {
        {"((...))\n", {{1, 5, 0, 0}, {0, 6, 0, 0}}},
        {"((.. ..))\n", {{1, 2, 0, 1}, {0, 3, 0, 1}}},
        {"((....))....\n....((....))\n", {{1, 6, 0, 0}, {0, 7, 0, 0}, {5, 10, 0, 0}, {4, 11, 0, 0}}},
        {"  (.(   ).).  \n", {{2, 0, 0, 1}, {0, 2, 0, 1}}},
        {"[[...]]\n", {}},
        {"(A<b)x\n", {{0, 4, 0, 0}}},
        {"", {}},
        {"\n  \n\n", {}},
        {"((..))", {{1, 4, 0, 0}, {0, 5, 0, 0}}},
        {"(.) (.)\n\n...  ...\n", {{0, 2, 0, 0}, {0, 2, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pairsOf(c.text), c.pairs);
    }
}

TEST_F(RNASecondStrcTest, EveryWordOfALineIsShown)
{
    pairsOf("(.( .)).\n\n... ....\n");
    EXPECT_EQ(err, "chain: 1: _(.(_\nchain: 2: _.))._\nchain: 1: _..._\nchain: 2: _...._\n");
}

// Words beyond the chains of the first line are neither compared nor scanned.
// Words beyond the chains of the first line would be dropped unread.
TEST_F(RNASecondStrcTest, ExtraWordsOfALaterLineAreRefused)
{
    expectRefused("(.)\n... ((( )\n", "line 2 in file bad.txt holds 3 chains, but the first line holds 1\n");
}

TEST_F(RNASecondStrcTest, SixteenChainsAreRead)
{
    std::string line;
    for (int c = 0; c < RNASecondStrc::MAX_CHAINS_IN_LINE; ++c)
        line += "(.) ";
    EXPECT_EQ(pairsOf(line + "\n").size(), 16u);
    EXPECT_NE(err.find("too many items in output list"), std::string::npos);
    EXPECT_NE(err.find("chain: 16: _(.)_\n"), std::string::npos);
}

TEST_F(RNASecondStrcTest, LongestLineIsRead)
{
    // With its line end the line has 1 + 8187 + 1 + 1 = 8190 characters; one dot more is refused
    // below.
    EXPECT_EQ(pairsOf("(" + std::string(8187, '.') + ")\n").size(), 1u);
}

TEST_F(RNASecondStrcTest, ChainLengthMismatchNamesLineAndChain)
{
    const std::string mismatch = " in file bad.txt doesn't match to previous lines in terms of chain lengths\n";
    expectRefused("((..)) ....\n\n((..)) ...\n",
                  "line 3" + mismatch + "chain 2 length was 4 in previous lines, in current length is 3\n");
    expectRefused("(..)\n(...)\n", "line 2" + mismatch + "chain 1 length was 4 in previous lines, in current length is 5\n");
    // A chain that the later line lacks counts as one of length 0.
    expectRefused("(. .) ..\n(. .)\n", "line 2" + mismatch + "chain 3 length was 2 in previous lines, in current length is 0\n");
}

TEST_F(RNASecondStrcTest, UnbalancedBracketsAreRefused)
{
    const std::string second = "line doesn't seem to be eligible secondary str. restraints in bracket format\n";
    // Equal numbers of both brackets are not enough: here the closing one comes before there is
    // anything to close.
    expectRefused(")(\n", "error: data inconsistency file: bad.txt, line 1\n" + second);
    expectRefused("(.)\n\n((.\n", "error: data inconsistency file: bad.txt, line 3\n" + second);
    expectRefused("(. .\n", "error: data inconsistency file: bad.txt, line 1\n" + second);
}

TEST_F(RNASecondStrcTest, LimitsAndMissingFileAreRefused)
{
    std::string line;
    for (int c = 0; c <= RNASecondStrc::MAX_CHAINS_IN_LINE; ++c)
        line += ". ";
    expectRefused(line + "\n", "line 1 in file bad.txt holds 17 chains, at most 16 chains are allowed\n");
    expectRefused(".\n(" + std::string(8188, '.') + ")\n",
                  "line 2 read file bad.txt is maximum length, is possible that not entire line is processed, inrease "
                  "FILE_LINE_LENGTH in RNASecondStr and recompile\n");
    EXPECT_EXIT(RNASecondStrc("absent.txt"), ::testing::ExitedWithCode(1),
                literalPattern("error opening file absent.txt in RNASecondStrc::RNASecondStrc(const char*)\n"));
}

}  // namespace
