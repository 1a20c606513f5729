/*
 * Checks the one-dimensional table by loading small text files from a working directory and
 * comparing its answers with values worked out by hand. Tests of good files query a loaded table,
 * mostly on and beyond the two ends of the range, where the extrapolating and the clamping lookup
 * part. Faulty files are loaded inside death tests, since a failed load writes its message to
 * stderr and ends the process with code 1. Progress lines and scaling notices go to stderr as
 * well, so the tests that compare them capture that stream around the call.
 */
#include "support/WorkDirTest.h"
#include "tables/Histogram1D.h"

#include <gmock/gmock-matchers.h>

#include <string>

namespace {

// Header range 0 to 10 in 5 bins, abscissas 1, 3, 5, 7, 9: the bin width is
// the abscissa step 2; energies 5, 3, 2, 2, 4.
const char* const FIVE_BINS = "0 10 5\n1 5\n3 3\n5 2\n7 2\n9 4\n";

class Histogram1DTest : public WorkDirTest {
protected:
    // The file name is fixed because the scaling test expects table.hist in its notice. A faulty
    // text would end the whole test program here, so callers pass valid tables.
    Histogram1D load(const std::string& text)
    {
        Histogram1D table;
        table.initialize(write("table.hist", text).c_str());
        return table;
    }
};

TEST_F(Histogram1DTest, BinsByTheAbscissaStepAndExtrapolatesLinearlyBeyondBothEnds)
{
    const Histogram1D table = load(FIVE_BINS);
    EXPECT_EQ(table.get_binWidth(), 2.0f);
    EXPECT_EQ(table.get_minX(), 0.0f);
    struct Case {
        float x;
        float extrapolated;
        float clamped;
    };
    // A bin is (x - minX) / 2 rounded down, which matters below the range: -0.5 has to become bin
    // -1, while cutting towards zero would give bin 0 and no extrapolation. The slope is the mean
    // of the two outermost differences, 1.5 at the lower end and 1 at the upper, and is added once
    // for each bin outside: -3 gives 5 + 2 * 1.5 = 8, and 12 gives 4 + 2 * 1 = 6.
    const Case cases[] = {
        {0.0f, 5.0f, 5.0f},    // lower edge: bin 0
        {9.99f, 4.0f, 4.0f},   // bin 4
        {4.5f, 2.0f, 2.0f},    // bin 2
        {-1.0f, 6.5f, 5.0f},   // bin -1: 5 + ((5-3)+(3-2))/2
        {-3.0f, 8.0f, 5.0f},   // bin -2
        {10.0f, 5.0f, 4.0f},   // bin 5: 4 + ((4-2)+(2-2))/2
        {12.0f, 6.0f, 4.0f},   // bin 6
    };
    for (const Case& c : cases) {
        // Exact comparison works because these values and slopes are multiples of one half, which
        // float holds without rounding.
        EXPECT_EQ(table.get_value_linear_extrapol(c.x), c.extrapolated) << "x = " << c.x;
        EXPECT_EQ(table.get_value(c.x), c.clamped) << "x = " << c.x;
    }
}

TEST_F(Histogram1DTest, TwoBinTableKeepsItsEdgeValuesOutside)
{
    // Its step is never compared with a tolerance.
    const Histogram1D table = load("0 2 2\n0.5 1\n1.5 3\n");
    EXPECT_EQ(table.get_binWidth(), 1.0f);
    // Two values give a single difference, not the two that the slope is averaged from, so even
    // far outside the answer stays the nearest edge value.
    EXPECT_EQ(table.get_value_linear_extrapol(-7.0f), 1.0f);
    EXPECT_EQ(table.get_value_linear_extrapol(9.0f), 3.0f);
}

TEST_F(Histogram1DTest, StepsWithinTenPercentAreAccepted)
{
    // The steps are 1, 1.05 and 0.95. The empty last line is skipped and does not count as a fifth
    // data line.
    const Histogram1D table = load("0 4 4\n0.5 1\n1.5 2\n2.55 3\n3.5 4\n\n");
    EXPECT_EQ(table.get_values(), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(Histogram1DTest, IsNamedAfterItsFileWithoutDirectories)
{
    ::testing::internal::CaptureStderr();
    Histogram1D table;
    table.initialize("./data/dist_PC.data.new_hist");
    Histogram1D plain;
    // A bare file name has no directory to strip, so the expected progress line below lacks the
    // assigned_name part.
    plain.initialize(write("plain.hist", FIVE_BINS).c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(table.getName(), "dist_PC.data.new_hist");
    EXPECT_EQ(plain.getName(), "plain.hist");
    EXPECT_EQ(err, "loading histrogram: ./data/dist_PC.data.new_hist   assigned_name: dist_PC.data.new_hist  DONE\n"
                   "loading histrogram: plain.hist  DONE\n");
}

TEST_F(Histogram1DTest, ScalingMultipliesEveryValueAndTheExtrapolation)
{
    // Loading prints a progress line of its own, so it has to happen before the capture starts, or
    // that line would be part of the compared text.
    Histogram1D table = load(FIVE_BINS);
    ::testing::internal::CaptureStderr();
    table.scale(2.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "scaling: histogram table.hist was multiplied by 2.000000\n");
    EXPECT_EQ(table.get_values(), (std::vector<float>{10, 6, 4, 4, 8}));
    // Twice the unscaled answers 6.5 and 6: the slope is taken from scaled values too.
    EXPECT_EQ(table.get_value_linear_extrapol(-1.0f), 13.0f);
    EXPECT_EQ(table.get_value_linear_extrapol(12.0f), 12.0f);
}

TEST_F(Histogram1DTest, EveryFaultOfTheFileEndsTheProgramWithItsMessage)
{
    // The three header fields are valid and the blanks bring the line to 206 characters, so among
    // the header checks only the length can refuse it.
    const std::string longLine = "0 10 2" + std::string(200, ' ') + "\n";
    struct Case {
        const char* file;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty.hist", "", " Error in reading file empty.hist\n"},
        {"header.hist", "0 10\n1 5\n", "Error converting header of file header.hist, line 1\n"
                                       "Header should be (float)minX (float)maxX (int)numberOfBins\n"},
        {"bins.hist", "0 10 2.5\n1 5\n", "Error converting header of file bins.hist, line 1\n"
                                         "Header should be (float)minX (float)maxX (int)numberOfBins\n"},
        {"huge.hist", "0 10 2000000000\n", "numberOfBins should be at most 1000000, but is 2000000000\n"},
        {"short.hist", "0 3 3\n0.5 1\n1.5 2\n", " Error in reading file short.hist\n"},
        {"line.hist", "0 3 3\n0.5 1\n1.5\n2.5 3\n",
         "Error converting data line in file line.hist, line 3\n"
         "each line (except header) should contain (float)x (float)y, and should be 3 line\n"},
        // Trailing text, a third number, a value beyond float and nan are refused.
        {"tail.hist", "0 3 3\n0.5 1\n1.5 2x\n2.5 3\n",
         "Error converting data line in file tail.hist, line 3\n"
         "each line (except header) should contain (float)x (float)y, and should be 3 line\n"},
        {"three.hist", "0 3 3\n0.5 1 7\n1.5 2\n2.5 3\n",
         "Error converting data line in file three.hist, line 2\n"
         "each line (except header) should contain (float)x (float)y, and should be 3 line\n"},
        {"big.hist", "0 3 3\n0.5 1e39\n1.5 2\n2.5 3\n",
         "Error converting data line in file big.hist, line 2\n"
         "each line (except header) should contain (float)x (float)y, and should be 3 line\n"},
        {"more.hist", "0 3 3\n0.5 1\n1.5 2\n2.5 3\n\n3.5 4\n",
         "file more.hist holds more data lines than the 3 bins of its header (line 6)\n"},
        {"nan.hist", "0 3 3\n0.5 1\n1.5 nan\n2.5 3\n",
         "Error converting data line in file nan.hist, line 3\n"
         "each line (except header) should contain (float)x (float)y, and should be 3 line\n"},
        {"step.hist", "0 4 4\n0 1\n1 1\n2 1\n3.2 1\n",
         "inconsistency in x (first column) of file step.hist in data line 3\n"
         "x (first column) step has to be the same for the entire file\n"},
        {"one.hist", "0 1 1\n0.5 1\n",
         "Error in header of file one.hist: a 1-D histogram needs at least 2 bins, but numberOfBins is 1\n"},
        {"zero.hist", "0 1 0\n",
         "Error in header of file zero.hist: a 1-D histogram needs at least 2 bins, but numberOfBins is 0\n"},
        {"down.hist", "0 2 2\n1.5 1\n0.5 2\n",
         "Error in file down.hist: the bin width should be a positive number, but is -1.000000\n"},
        {"long.hist", longLine, "line 1 of file long.hist is longer than 199 characters\n"},
    };
    for (const Case& c : cases) {
        write(c.file, c.text);
        // The load runs in a child process, so its exit leaves this loop going. EndsWith passes
        // over the progress text printed before the message.
        EXPECT_EXIT(Histogram1D().initialize(c.file), ::testing::ExitedWithCode(1), ::testing::EndsWith(c.message))
            << c.file;
    }
    // The whole output is compared here: the progress line has been started when opening fails,
    // and no DONE follows.
    EXPECT_EXIT(Histogram1D().initialize("absent.hist"), ::testing::ExitedWithCode(1),
                ::testing::Eq("loading histrogram: absent.hist   Error in opening file absent.hist\n"));
}

}  // namespace
