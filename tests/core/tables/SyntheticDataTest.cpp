/*
 * Checks the data files that the tests themselves run on, rather than the classes that load them.
 * Each test loads files from ./data with the ordinary readers and asks for shape, not exact
 * numbers: where minima lie, which names exist, where tables attract or exclude, and how many
 * points each conformer has. A faulty data file ends the program while loading, so reaching the
 * expectations already shows that it could be read.
 */
#include "support/WorkDirTest.h"
#include "tables/Ellipsoids_ReadAndStore.h"
#include "tables/Histogram1D.h"
#include "tables/Histogram2D.h"
#include "tables/Histograms3D_ReadAndStore.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <algorithm>
#include <string>

// The synthetic data directory of the tests: every file loads, every name the
// nucleotides look up is there, and the shapes are the ones a short run needs.
namespace {

// The order matters to the conformer test, which pairs each letter with an atom count by index.
const std::string LETTERS = "ACGU";

class SyntheticDataTest : public WorkDirTest {};

// Abscissa of the lowest bin.
float lowestBin(const Histogram1D& table)
{
    const std::vector<float>& v = table.get_values();
    // With equal minima the first one counts. The values 5, 3, 2, 2, 4 with minX 0 and width 2
    // give k = 2 and a bin centre of 2.5 * 2 = 5. The table must not be empty.
    const long k = std::min_element(v.begin(), v.end()) - v.begin();
    return table.get_minX() + (static_cast<float>(k) + 0.5f) * table.get_binWidth();
}

TEST_F(SyntheticDataTest, LocalGeometryTablesHaveTheirWellsWhereChainsAre)
{
    struct Case {
        const char* path;
        float low, high;     // where the minimum lies
        float left, right;   // points on the rising walls
    };
    const Case cases[] = {
        {"./data/dist_PC.data.new_hist", 3.8f, 4.0f, 2.5f, 5.5f},
        {"./data/dist_CP.data.new_hist", 3.8f, 4.0f, 2.5f, 5.5f},
        {"./data/angle_PCP.data.new_hist", 1.7f, 1.9f, 0.5f, 3.0f},
        {"./data/angle_CPC.data.new_hist", 1.7f, 1.9f, 0.5f, 3.0f},
    };
    for (const Case& c : cases) {
        Histogram1D table;
        table.initialize(c.path);
        const float best = lowestBin(table);
        EXPECT_GE(best, c.low) << c.path;
        EXPECT_LE(best, c.high) << c.path;
        const float minimum = table.get_value(best);
        EXPECT_GT(table.get_value_linear_extrapol(c.left), minimum + 1.0f) << c.path;
        EXPECT_GT(table.get_value_linear_extrapol(c.right), minimum + 1.0f) << c.path;
        // Two units further out the value has to be higher still, so that the wall keeps rising
        // instead of levelling off.
        EXPECT_GT(table.get_value_linear_extrapol(c.right + 2.0f), table.get_value_linear_extrapol(c.right));
    }
    Histogram2D etaTheta;
    etaTheta.initialize("./data/eta_theta.data.new_hist");
    EXPECT_EQ(etaTheta.get_minX(), 0.0f);
    EXPECT_EQ(etaTheta.get_minY(), 0.0f);
    EXPECT_NEAR(etaTheta.get_maxX(), TWO_PI, 1e-5);
    // The angles 2.9 and 3.7 are the ones a conformer gets when its file has none, so this place
    // has to be clearly favourable.
    EXPECT_LT(etaTheta.get_value(2.9f, 3.7f), etaTheta.get_value(0.5f, 0.5f) - 1.0f);
}

TEST_F(SyntheticDataTest, TheListNamesEveryTableTheNucleotidesLookUpAndNoOther)
{
    const Histograms3D_ReadAndStore set("./data/histograms3D_3.list");
    // 4 * 4 pair tables and 4 * 3 single-letter tables make 28. As the names looked up below are
    // all different, finding each of them leaves no room for another.
    EXPECT_EQ(set.get_numberOfHistograms(), 28);
    for (char own : LETTERS) {
        for (char partner : LETTERS)
            EXPECT_NE(set.getHistogramPtrByName((std::string(1, own) + partner + "3.hist").c_str()), nullptr);
        // The suffix is turned into a string before the letter is joined to it, as a char plus a
        // plain character pointer would only move the pointer.
        for (const char* suffix : {"-C4_3.hist", "-P_3.hist", "_3_exvol.hist"})
            EXPECT_NE(set.getHistogramPtrByName((own + std::string(suffix)).c_str()), nullptr) << own << suffix;
    }
}

TEST_F(SyntheticDataTest, BasesStackAboveAndBelowAndPairWhereTheEllipsoidsAre)
{
    const Histograms3D_ReadAndStore set("./data/histograms3D_3.list");
    const Ellipsoids_ReadAndStore ellipsoids("./data/ellipsoids_for_SS_3.data");
    // Both orders of a pair are listed because the tables are looked up by own letter first.
    const std::string canonical[] = {"AU", "UA", "GC", "CG", "GU", "UG"};
    for (char own : LETTERS) {
        const Histogram3D* exclusion = set.getHistogramPtrByName((own + std::string("_3_exvol.hist")).c_str());
        // The exclusion table must be positive at the origin but zero at the stacking height of
        // 3.4, or it would work against the attraction checked below.
        EXPECT_GT(exclusion->get_value(0.0f, 0.0f, 0.0f), 0.0f) << own;
        EXPECT_EQ(exclusion->get_value(0.0f, 3.4f, 0.0f), 0.0f) << own;
        for (char partner : LETTERS) {
            const std::string pair = std::string(1, own) + partner;
            const Histogram3D* table = set.getHistogramPtrByName((pair + "3.hist").c_str());
            EXPECT_LT(table->get_value(0.2f, 3.4f, 0.2f), 0.0f) << pair;
            EXPECT_LT(table->get_value(0.2f, -3.4f, 0.2f), 0.0f) << pair;
            const EllipsoidGauss3D* ellipsoid = ellipsoids.getEllipsoidPtrByName(("N_" + pair + "_N").c_str());
            // Pairs outside the list must have no ellipsoid, and there is then no centre to test.
            if (std::find(std::begin(canonical), std::end(canonical), pair) == std::end(canonical)) {
                EXPECT_EQ(ellipsoid, nullptr) << pair;
                continue;
            }
            ASSERT_NE(ellipsoid, nullptr) << pair;
            const Point3D centre = ellipsoid->get_Center();
            // Only the lowest bit of the result is looked at.
            EXPECT_EQ(ellipsoid->isInInnerCutOff(centre) & 1, 1) << pair;
            // The pair table has to be attractive at the centre of the ellipsoid, and the
            // exclusion table must not oppose it there.
            EXPECT_LT(table->get_value(centre), -1.0f) << pair;
            EXPECT_EQ(exclusion->get_value(centre), 0.0f) << pair;
        }
    }
}

TEST_F(SyntheticDataTest, ConformerLibrariesFillEveryBinWithPointsOfTheRightCount)
{
    struct Case {
        std::string path;
        int bins;
        size_t points;
    };
    std::vector<Case> cases = {{"./data/backbone_conformers", 10, 14}};
    // Atom counts in the order of LETTERS, so A has 10 and G has 11.
    const size_t baseAtoms[] = {10, 8, 11, 8};
    for (int type = 0; type < 4; ++type) {
        cases.push_back({"./data/" + LETTERS.substr(type, 1) + "_conformers", 5, 3});
        cases.push_back({"./data/" + LETTERS.substr(type, 1) + "_baseCoords_selfLC", 1, baseAtoms[type]});
    }
    for (const Case& c : cases) {
        const RNAConformers_ReadAndStore library(c.path.c_str(), c.bins, c.bins);
        // A file read as the format without angles would silently reduce both counts to 1, which
        // this check catches for the libraries with more bins.
        ASSERT_EQ(library.get_numberOfEtaBins(), c.bins) << c.path;
        ASSERT_EQ(library.get_numberOfThetaBins(), c.bins) << c.path;
        const double width = TWO_PI / c.bins;
        for (int eta = 0; eta < c.bins; ++eta)
            for (int theta = 0; theta < c.bins; ++theta)
                EXPECT_FALSE(library.getBin((eta + 0.5) * width, (theta + 0.5) * width).empty()) << c.path;
        for (const RNAConformer* conformer : library.getConformersVector())
            ASSERT_EQ(conformer->getPointsPtr()->size(), c.points) << c.path;
        // Three points occur only in the libraries named by a letter and _conformers. The length
        // of the first point is its distance from the origin.
        if (c.points == 3) {
            const Point3D n = (*library.getConformersVector()[0]->getPointsPtr())[0];
            EXPECT_NEAR(n.length(), 3.5, 0.2) << c.path << ": C4'-N";
        }
    }
}

}  // namespace
