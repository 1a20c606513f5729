/*
 * Checks the two-dimensional table, which is read from a header line and a sparse list of cells.
 * Every test writes its text to grid.hist, loads it through the fixture and then queries points or
 * expects the process to end. Queries outside the ranges are answered from the nearest edge cell,
 * and cells that no line names hold zero. One bin width serves both axes, which is why a file
 * whose two ranges differ in length is refused.
 */
#include "support/WorkDirTest.h"
#include "tables/Histogram2D.h"

#include <gmock/gmock-matchers.h>

#include <cmath>
#include <string>

namespace {

class Histogram2DTest : public WorkDirTest {
protected:
    // Writing and loading are one step, so inside EXPECT_EXIT the child process writes its own
    // grid.hist before it reads it.
    Histogram2D load(const std::string& text)
    {
        Histogram2D table;
        table.initialize(write("grid.hist", text).c_str());
        return table;
    }
};

TEST_F(Histogram2DTest, ClampsBothIndicesAndKeepsTheLastValueOfACell)
{
    // Ranges [0, 6) and [10, 16) in 3 bins of 2; cell [1][2] named twice.
    const Histogram2D table = load("0 6 10 16 3\n0 0 -1\n2 2 -9\n1 2 4\n0 1 7\n\n1 2 5\n");
    EXPECT_EQ(table.get_binWidth(), 2.0f);
    struct Case {
        float x, y, value;
    };
    // Each axis is binned from its own minimum and then limited to 0 to 2. For (3, 15.9) that is 3
    // / 2 = 1.5, bin 1, and 5.9 / 2 = 2.95, bin 2.
    const Case cases[] = {
        {-100, -100, -1},  // far below both ranges: cell [0][0]
        {100, 100, -9},    // far above both: cell [2][2]
        {3, 15.9f, 5},     // the later of two lines for [1][2]
        {0, 12, 7},        // y binned from minY
        {5, 10, 0},        // a cell that no line names
        {-1, 13, 7},       // x clamped, y inside
        {NAN, 13, 7},      // x not a number: the first bin
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.get_value(c.x, c.y), c.value) << c.x << ", " << c.y;
}

TEST_F(Histogram2DTest, ScalingMultipliesEveryCell)
{
    Histogram2D table = load("0 2 0 2 2\n0 0 1.5\n1 1 -2\n");
    ::testing::internal::CaptureStderr();
    table.scale(-2.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "scaling: histogram grid.hist was multiplied by -2.000000\n");
    // With a width of 2 / 2 = 1 these points lie in cells [0][0] and [1][1], the two that the file
    // names.
    EXPECT_EQ(table.get_value(0.5f, 0.5f), -3.0f);
    EXPECT_EQ(table.get_value(1.5f, 1.5f), 4.0f);
}

TEST_F(Histogram2DTest, RangesOfXAndYMustAgreeWithinAMillionth)
{
    // These two loads need no expectation, as a refusal would end the test program. The first
    // shows that lengths are compared and not bounds. The second differs by 0.000005 in 6, less
    // than a millionth of the length; the 0.00001 refused below is about 1.7 millionths.
    load("0 6 1 7 3\n");
    load("0 6 0 6.000005 3\n");
    const std::string different = "Histrogram2D::init_data_strc(FILE*,const char*): data structure requires thatdelta "
                                  "range for X and Y should be the same.\nIn file grid.hist maxX-minX and maxY-minY "
                                  "are different values equal 6.000000 6.100000 respectively\n"
                                  "file grid.hist cannot be stored in Histogram2D data structure\n";
    EXPECT_EXIT(load("0 6 0 6.1 3\n"), ::testing::ExitedWithCode(1), ::testing::EndsWith(different));
    EXPECT_EXIT(load("0 6 0 6.00001 3\n"), ::testing::ExitedWithCode(1), ::testing::HasSubstr("thatdelta range"));
}

TEST_F(Histogram2DTest, EveryFaultOfTheFileEndsTheProgramWithItsMessage)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"\n  \n", " Error in reading file grid.hist\n"},
        {"0 6 0 6\n0 0 1\n", "Error converting header of file grid.hist, line 1\nHeader should be (float)minX "
                             "(float)maxX (float)minY (float)maxY (int)numberOfBins\n"},
        {"0 6 0 6 0\n", "Error in header of file grid.hist, line 1: numberOfBins should be at least 1, but is 0\n"},
        {"0 0 0 0 2\n", "Error in file grid.hist: the bin width should be a positive number, but is 0.000000\n"},
        {"0 6 0 6 3\n0 0 1\n1 1\n", "Error converting data line in file grid.hist, line 3\n"
                                    "each line (except header) should contain (int)i_x (int)i_y (float)value\n"},
        {"0 6 0 6 3\n0 0 1\nx 1 1\n", "Error converting data line in file grid.hist, line 3\n"
                                      "each line (except header) should contain (int)i_x (int)i_y (float)value\n"},
        {"0 6 0 6 3\n3 0 1\n", "i_x read from file grid.hist, line 2, out of range, proper range [0:2], x_i=3\n"},
        {"0 6 0 6 3\n0 0 1\n\n1 -1 1\n",
         "i_y read from file grid.hist, line 4, out of range, proper range [0:2], y_i=-1\n"},
        {"0 6 0 6 3\n-1 -1 1\n", "i_x read from file grid.hist, line 2, out of range, proper range [0:2], x_i=-1\n"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(load(c.text), ::testing::ExitedWithCode(1), ::testing::EndsWith(c.message)) << c.text;
}

}  // namespace
