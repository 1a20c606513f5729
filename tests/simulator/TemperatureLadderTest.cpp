/*
 * Checks the temperatures given to the replicas of a run, and the refusal of settings from which
 * no ladder can be built. The first test collects ladderTemperature for each replica of a case and
 * compares the levels with values worked out by hand. The second expects checkLadder to print a
 * message and exit with status 1, so those calls run in death-test children. Both walk a table of
 * named cases, and a failure reports the name.
 */
#include "TemperatureLadder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The cold end, finalTemp, comes before the hot one, in the order of the levels: replica 0 gets
// the lowest temperature.
RunSettings ladder(LadderKind kind, double finalTemp, double initTemp, double spacing = 1.0)
{
    RunSettings run;
    run.ladder = kind;
    run.finalTemp = finalTemp;
    run.initTemp = initTemp;
    run.ladderSpacing = spacing;
    return run;
}

std::vector<double> levels(const RunSettings& run, int replicas, int nucleotides)
{
    std::vector<double> t;
    for (int r = 0; r < replicas; ++r)
        t.push_back(ladderTemperature(run, r, replicas, nucleotides));
    return t;
}

TEST(TemperatureLadderTest, LevelsOfEachLadder)
{
    const double hot = 1.4;
    // 16 nucleotides: neighbours at most 1.25 apart, so four levels reach down
    // to 1.4 / 1.25^3; 4 nucleotides: at most 1.5, and FINAL_TEMP is reached.
    const struct {
        const char* name;
        RunSettings run;
        int replicas, nucleotides;
        // Coldest level first. The Length values fit a largest ratio between neighbours of 1 +
        // spacing / sqrt(nucleotides): 1 + 1/4 = 1.25 for 16 nucleotides, and 1 + 2/4 = 1.5 with
        // spacing 2.
        std::vector<double> expected;
    } cases[] = {
        {"linear", ladder(LadderKind::Linear, 0.6, 1.2), 4, 20, {0.6, 0.8, 1.0, 1.2}},
        {"geometric", ladder(LadderKind::Geometric, 0.5, 2.0), 3, 20, {0.5, 1.0, 2.0}},
        {"length, long chain", ladder(LadderKind::Length, 0.5, hot), 4, 16,
         {hot / (1.25 * 1.25 * 1.25), hot / (1.25 * 1.25), hot / 1.25, hot}},
        {"length, short chain", ladder(LadderKind::Length, 0.5, hot), 4, 4,
         {0.5, 0.5 * std::cbrt(hot / 0.5), 0.5 * std::cbrt(hot / 0.5) * std::cbrt(hot / 0.5), hot}},
        {"length, wider spacing", ladder(LadderKind::Length, 0.1, 2.0, 2.0), 3, 16, {2.0 / 2.25, 2.0 / 1.5, 2.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> t = levels(c.run, c.replicas, c.nucleotides);
        // Ends the test on a mismatch, since the loop below indexes both vectors with r.
        ASSERT_EQ(t.size(), c.expected.size());
        for (size_t r = 0; r < t.size(); ++r)
            EXPECT_NEAR(t[r], c.expected[r], 1e-12) << "level " << r;
    }
}

TEST(TemperatureLadderTest, LadderThatCannotBeBuiltStopsTheProgram)
{
    // Each child starts the program anew and runs this test up to its own EXPECT_EXIT, rather than
    // going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        RunSettings run;
        int replicas;
        // A regular expression searched for in the child's stderr, hence the escaped parentheses;
        // some cases give only part of the line.
        const char* message;
    } cases[] = {
        {"one replica", ladder(LadderKind::Geometric, 0.5, 1.4), 1,
         "a temperature ladder needs at least 2 replicas, the run has 1\n"},
        {"no replica", ladder(LadderKind::Linear, 0.5, 1.4), 0,
         "a temperature ladder needs at least 2 replicas, the run has 0\n"},
        {"temperature not a number", ladder(LadderKind::Length, nan, 1.4), 4,
         "the temperatures of the ladder \\(INIT_TEMP 1.400000, FINAL_TEMP nan\\) have to be finite and greater than 0\n"},
        {"infinite temperature", ladder(LadderKind::Geometric, 0.5, inf), 4,
         "the temperatures of the ladder \\(INIT_TEMP inf, FINAL_TEMP 0.500000\\) have to be finite"},
        {"zero temperature", ladder(LadderKind::Geometric, 0.0, 1.4), 4, "FINAL_TEMP 0.000000\\) have to be finite"},
        {"spacing not a number", ladder(LadderKind::Length, 0.5, 1.4, nan), 4,
         "LADDER_SPACING has to be finite and greater than 0, now is nan\n"},
        {"negative spacing", ladder(LadderKind::Length, 0.5, 1.4, -1.0), 4,
         "LADDER_SPACING has to be finite and greater than 0, now is -1.000000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(checkLadder(c.run, c.replicas), ::testing::ExitedWithCode(1), c.message);
    }
    // Runs in the test process itself, so an exit here would end the whole test program.
    checkLadder(ladder(LadderKind::Length, 0.5, 1.4), 2);  // a sound ladder passes
}

}  // namespace
