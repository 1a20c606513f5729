/*
 * Checks the three-dimensional table, a cube of bins with one bin count and one width for all axes
 * but a separate lower edge for each. A query subtracts those edges, finds the cell and answers
 * its value, or answers the outside value from the header once any axis leaves the grid; nothing
 * is clamped. The tests load cube.hist through the fixture, and faulty texts are loaded in a child
 * process whose exit code and last message are compared.
 */
#include "support/WorkDirTest.h"
#include "tables/Histogram3D.h"

#include <gmock/gmock-matchers.h>

#include <cmath>
#include <string>

namespace {

// x from -2, y from 0, z from 10, in 4 bins of 1 on each axis; outside value 9.
const char* const HEADER = "-2 2 0 4 10 14 4 1 9\n";

// Loads run under the one name cube.hist, which the expected messages spell out.
class Histogram3DTest : public WorkDirTest {
protected:
    Histogram3D load(const std::string& text)
    {
        Histogram3D table;
        table.initialize(write("cube.hist", text).c_str());
        return table;
    }
};

TEST_F(Histogram3DTest, BinsEachAxisFromItsOwnLowerEdgeAndAnswersOutsideValueBeyondTheGrid)
{
    const Histogram3D table = load(std::string(HEADER) + "0 0 0 -1\n3 3 3 -4\n1 2 3 2.5\n1 2 3 -2.5\n");
    struct Case {
        float x, y, z, value;
    };
    // The outside value 9 differs from every stored value and from the zero of unnamed cells, so
    // an answer tells which path was taken. For (-0.5, 2.5, 13.5) the distances from the lower
    // edges are 1.5, 2.5 and 3.5, cell [1][2][3]. Just below an edge the distance is -0.01, which
    // has to be rounded down to -1; cutting it towards zero would wrongly select bin 0.
    const Case cases[] = {
        {-2, 0, 10, -1},         // every coordinate exactly at its lower edge: cell [0][0][0]
        {1.99f, 3.99f, 13.99f, -4},
        {-0.5f, 2.5f, 13.5f, -2.5f},  // the later of two lines for one cell
        {0, 0, 10, 0},           // a cell that no line names
        {2, 0, 10, 9},           // x one bin beyond its axis
        {-2.01f, 0, 10, 9},      // x just below
        {-2, 4, 10, 9},          // y beyond
        {-2, 0, 9.99f, 9},       // z below its own lower edge, though inside y's range
        {-2, 0, 14, 9},          // z beyond
        {NAN, 0, 10, 9},         // not a number: outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.get_value(c.x, c.y, c.z), c.value) << c.x << ", " << c.y << ", " << c.z;
    // The overload taking a point has to find the same cell as the three separate coordinates.
    EXPECT_EQ(table.get_value(Point3D(-0.5, 2.5, 13.5)), -2.5f);
    EXPECT_EQ(table.get_outsideValue(), 9.0f);
}

TEST_F(Histogram3DTest, ScalingDoublesEveryCellButNotTheOutsideValue)
{
    Histogram3D table = load(std::string(HEADER) + "1 1 1 1.5\n");
    ::testing::internal::CaptureStderr();
    table.scale(2.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "scaling: histogram cube.hist was multiplied by 2.000000\n");
    // All three distances from the lower edges are 1.5, which is cell [1][1][1]. In the next query
    // x lies 7 bins from its edge, so the unscaled 9 comes back.
    EXPECT_EQ(table.get_value(-0.5f, 1.5f, 11.5f), 3.0f);
    EXPECT_EQ(table.get_value(5.0f, 1.5f, 11.5f), 9.0f);
}

TEST_F(Histogram3DTest, EveryFaultOfTheFileEndsTheProgramWithItsMessage)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", " Error in reading file cube.hist\n"},
        {"-2 2 0 4 10 14 4 1\n", "Error converting header of file cube.hist, line 1\nHeader should be (float)minX "
                                 "(float)maxX (float)minY (float)maxY (float)minZ (float)maxZ (int)numberOfBins "
                                 "(float)binWidth (float)outsideValue\n"},
        {"-2 2 0 4 10 14 -4 1 0\n",
         "Error in header of file cube.hist, line 1: numberOfBins should be at least 1, but is -4\n"},
        {"-2 2 0 4 10 14 4 0 0\n",
         "Error in file cube.hist: the bin width should be a positive number, but is 0.000000\n"},
        {"-2 2 0 4 10 14 3000000 1 0\n",
         "Error in header of file cube.hist, line 1: numberOfBins should be at most 512, but is 3000000\n"},
        {"-2 2 0 4 10 14 4 1 inf\n", "Error converting header of file cube.hist, line 1\nHeader should be "
                                     "(float)minX (float)maxX (float)minY (float)maxY (float)minZ (float)maxZ "
                                     "(int)numberOfBins (float)binWidth (float)outsideValue\n"},
        {std::string(HEADER) + "0 0 1 nan\n", "Error converting data line in file cube.hist, line 2\n"
                                              "each line (except header) should contain (int)i_x (int)i_y "
                                              "(int)i_z (float)value\n"},
        {std::string(HEADER) + "0 0 1 2.5 7\n", "Error converting data line in file cube.hist, line 2\n"
                                                "each line (except header) should contain (int)i_x (int)i_y "
                                                "(int)i_z (float)value\n"},
        {std::string(HEADER) + "0 0 1\n", "Error converting data line in file cube.hist, line 2\n"
                                          "each line (except header) should contain (int)i_x (int)i_y (int)i_z "
                                          "(float)value\n"},
        {std::string(HEADER) + "4 0 0 1\n",
         "i_x read from file cube.hist, line 2, out of range, proper range [0:3], x_i=4\n"},
        {std::string(HEADER) + "0 0 0 1\n0 -1 4 1\n",
         "i_y read from file cube.hist, line 3, out of range, proper range [0:3], y_i=-1\n"},
        {std::string(HEADER) + "0 0 4 1\n",
         "i_z read from file cube.hist, line 2, out of range, proper range [0:3], z_i=4\n"},
    };
    // The text is printed on failure because every case uses the same file name.
    for (const Case& c : cases)
        EXPECT_EXIT(load(c.text), ::testing::ExitedWithCode(1), ::testing::EndsWith(c.message)) << c.text;
}

}  // namespace
