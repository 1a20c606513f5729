/*
 * Checks the derivation of a one-dimensional energy table from samples and its reading by
 * Histogram1D. deriveTable1D bins the samples over their range plus a margin, puts the lowest
 * value where they crowd and lets the outer bins rise. The tests share one set of bond lengths and
 * settings, and check the range, the edges, an upper limit with a weight, and the table after
 * writing and loading.
 */
#include "Table1D.h"
#include "TableFileWriter.h"
#include "support/TestSupport.h"
#include "tables/Histogram1D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Bond-like samples: a peak at 3.9 with a tail towards shorter lengths.
std::vector<double> bondSamples()
{
    std::vector<double> samples;
    // The lengths swing by 0.06 around 3.9, and every 50th is shortened by 0.3, so all of them lie
    // between 3.54 and 3.96.
    for (int k = 0; k < 2000; ++k)
        samples.push_back(3.9 + 0.06 * std::sin(k * 0.7) - (k % 50 == 0 ? 0.3 : 0.0));
    return samples;
}

Table1DSettings bondSettings()
{
    Table1DSettings settings;
    settings.binWidth = 0.05;
    settings.edgeSlope = 10.0;
    return settings;
}

TEST(Table1DTest, RangeCoversTheSamplesWithMarginsAndTheWellSitsAtThePeak)
{
    const std::vector<double> samples = bondSamples();
    const Table1D table = deriveTable1D(samples, bondSettings());
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // Five bins. The four checks below let each end lie less than one bin beyond the margin, as
    // the range is widened to whole bins.
    const double margin = 5 * 0.05;
    EXPECT_LE(table.minX, *low - margin);
    EXPECT_GT(table.minX, *low - margin - 0.05);
    EXPECT_GE(table.maxX(), *high + margin);
    EXPECT_LT(table.maxX(), *high + margin + 0.05);
    // remainder measures the distance to the nearest multiple, so a rounding error on either side
    // gives a value near 0.
    EXPECT_NEAR(std::remainder(table.minX, 0.05), 0.0, 1e-9);
    const auto deepest = std::min_element(table.values.begin(), table.values.end()) - table.values.begin();
    EXPECT_NEAR(table.binCentre(static_cast<int>(deepest)), 3.9, 0.06);
}

TEST(Table1DTest, EdgesRiseBeyondTheReliableRange)
{
    const Table1D table = deriveTable1D(bondSamples(), bondSettings());
    // The slope times the bin width, 0.5: the least step between neighbouring bins at either end.
    const double leastRise = 10.0 * 0.05;
    EXPECT_GE(table.values[0] - table.values[1], leastRise - 1e-9);
    EXPECT_GE(table.values[1] - table.values[2], leastRise - 1e-9);
    const int n = table.numberOfBins();
    EXPECT_GE(table.values[n - 1] - table.values[n - 2], leastRise - 1e-9);
    EXPECT_GE(table.values[n - 2] - table.values[n - 3], leastRise - 1e-9);
}

TEST(Table1DTest, AnglesStopAtPiAndWeightScalesEveryValue)
{
    Table1DSettings settings = bondSettings();
    settings.domainHigh = 3.141592653589793;
    const std::vector<double> angles(100, 3.0);
    const Table1D table = deriveTable1D(angles, settings);
    // A margin of five bins would reach 3.25. The table ends instead with the bin that contains
    // pi.
    EXPECT_GE(table.maxX(), settings.domainHigh);
    EXPECT_LT(table.maxX() - settings.binWidth, settings.domainHigh);

    settings.weight = 2.0;
    const Table1D doubled = deriveTable1D(angles, settings);
    for (int k = 0; k < table.numberOfBins(); ++k)
        EXPECT_DOUBLE_EQ(doubled.values[k], 2.0 * table.values[k]);
}

TEST(Table1DTest, LoaderReadsTheWrittenTableAndExtrapolatesUpwards)
{
    ScopedWorkDir dir(false);
    const Table1D table = deriveTable1D(bondSamples(), bondSettings());
    writeHistogram1D("bond", table);
    Histogram1D loaded;
    loaded.initialize("bond");
    ASSERT_EQ(loaded.get_numberOfBins(), table.numberOfBins());
    EXPECT_NEAR(loaded.get_binWidth(), 0.05, 1e-6);
    // At a bin centre the lookup gives the stored value; the tolerance allows for printed digits
    // and float.
    for (int k = 0; k < table.numberOfBins(); ++k)
        EXPECT_NEAR(loaded.get_value_linear_extrapol(static_cast<float>(table.binCentre(k))), table.values[k], 1e-4);
    // The table runs from about 3.25 to 4.25, so 3.0 and 4.6 lie beyond its ends, where the value
    // has to keep rising.
    EXPECT_GT(loaded.get_value_linear_extrapol(3.0f), loaded.get_value_linear_extrapol(3.31f));
    EXPECT_GT(loaded.get_value_linear_extrapol(4.6f), loaded.get_value_linear_extrapol(4.24f));
}

}  // namespace
