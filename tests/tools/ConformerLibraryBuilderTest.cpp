/*
 * Checks how a conformer library is completed, so that a lookup by eta and theta finds something
 * in each bin. The builder collects observed conformers, and complete(n) appends up to n of the
 * nearest ones for each empty bin. One test looks at the completed vector, one writes it and loads
 * it back through RNAConformers_ReadAndStore, and one checks the rounding of the angles.
 */
#include "ConformerLibraryBuilder.h"
#include "TableFileWriter.h"
#include "support/TestSupport.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <gtest/gtest.h>

namespace {

// The value x marks the points, so a test can tell which conformer a filled bin was copied from.
std::vector<Point3D> marker(double x) { return {Point3D(x, 0, 0), Point3D(0, x, 0)}; }

// Two conformers in a 5 x 5 library (bins 1.2566 wide): one at eta 6.2
// (last eta bin), one at eta 2.5 (bin 1), both in theta bin 0.
ConformerLibraryBuilder twoConformers()
{
    ConformerLibraryBuilder builder(5, 5);
    builder.add(marker(1.0), 6.2, 0.3);
    builder.add(marker(2.0), 2.5, 0.3);
    return builder;
}

TEST(ConformerLibraryBuilderTest, EmptyBinsReceiveTheNearestConformersAcrossTheRim)
{
    const ConformerLibraryBuilder builder = twoConformers();
    EXPECT_EQ(builder.numberOfObserved(), 2);
    EXPECT_EQ(builder.numberOfEmptyBins(), 23);
    // The 2 observed conformers come first, then one for each of the 23 empty bins, 25 in all.
    const std::vector<RNAConformer> library = builder.complete(1);
    ASSERT_EQ(library.size(), 25u);
    EXPECT_DOUBLE_EQ(library[0].get_bbAngleEta(), 6.2);
    // The first empty bin, eta bin 0 of theta bin 0 (centre 0.6283), lies
    // nearer to eta 6.2 across 2 pi than to eta 2.5.
    EXPECT_DOUBLE_EQ(library[2].get_bbAngleEta(), 0.6283);
    EXPECT_DOUBLE_EQ(library[2].get_bbAngleTheta(), 0.6283);
    // Across the rim, eta 6.2 is 0.71 from the centre and 2.5 is 1.87 away, so the points are
    // those of marker(1.0), while the angles are the bin's own.
    EXPECT_DOUBLE_EQ((*library[2].getPointsPtr())[0].x, 1.0);
}

TEST(ConformerLibraryBuilderTest, LoaderFindsConformersInEveryBin)
{
    ScopedWorkDir dir(false);
    writeConformers("library", twoConformers().complete(2));
    RNAConformers_ReadAndStore loaded("library", 5, 5);
    EXPECT_EQ(loaded.getConformersVector().size(), 2u + 23 * 2);
    for (int etaBin = 0; etaBin < 5; ++etaBin) {
        for (int thetaBin = 0; thetaBin < 5; ++thetaBin) {
            const double eta = (etaBin + 0.5) * TWO_PI / 5;
            const double theta = (thetaBin + 0.5) * TWO_PI / 5;
            // The two observed bins keep their single conformer; each of the other 23 received
            // both.
            const size_t expected = (thetaBin == 0 && (etaBin == 1 || etaBin == 4)) ? 1 : 2;
            EXPECT_EQ(loaded.getConformersVector(eta, theta).size(), expected) << etaBin << " " << thetaBin;
        }
    }
}

TEST(ConformerLibraryBuilderTest, AnglesAreKeptAtTheWrittenPrecision)
{
    ConformerLibraryBuilder builder(10, 10);
    // Theta lies just below pi, a bin edge here, and its rounded value 3.1416 just above it: the
    // raw and the written angle fall into different bins.
    builder.add(marker(1.0), 1.2566370, 3.14159265);
    const std::vector<RNAConformer> library = builder.complete(1);
    EXPECT_DOUBLE_EQ(library[0].get_bbAngleEta(), 1.2566);
    EXPECT_DOUBLE_EQ(library[0].get_bbAngleTheta(), 3.1416);
}

}  // namespace
