#include "CanonicalPairDetector.h"
#include "TablesDerivation.h"
#include "TrainingSet.h"
#include "TrainingStructure.h"
#include "geometry/Arccos.h"
#include "support/WorkDirTest.h"
#include "tables/Ellipsoids_ReadAndStore.h"
#include "tables/HelixStepTable.h"
#include "tables/Histogram1D.h"
#include "tables/Histogram2D.h"
#include "tables/Histograms3D_ReadAndStore.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

const std::string FIXTURES = std::string(MARLUNE_TEST_DATA_DIR) + "/../tools/fixtures";

// Derives tables once for the suite from the synthetic helices into ./data of
// a fresh working directory (helix_short.pdb left out by an exclusion list).
class TablesDerivationTest : public WorkDirTest {
protected:
    static void SetUpTestSuite()
    {
        workDir = std::make_unique<ScopedWorkDir>(false);
        write("excluded.txt", "# kept out\nhelix_short.pdb\n");
        derive("data");
    }

    // The derivation installs its own arc-cosine table; the other tests read the test table.
    static void TearDownTestSuite()
    {
        workDir.reset();
        ScopedWorkDir testData;
        initArccos();
    }

    // With refinement sets, the base-base tables are refined with them.
    static void derive(const std::string& output, const TrainingSet* natives = nullptr,
                       const TrainingSet* models = nullptr, const DerivationParameters& parameters = {})
    {
        TablesDerivation derivation{parameters};
        if (natives)
            derivation.refineWith(*natives, *models);
        derivation.run(TrainingSet::fromFolder(FIXTURES, "excluded.txt"), output);
    }

    // The cells of a 3-D table file with their values (cells not listed hold 0).
    static std::map<std::string, double> cellsOf(const std::string& path)
    {
        std::istringstream text(readFile(path));
        std::string line;
        std::getline(text, line);
        std::map<std::string, double> cells;
        int x, y, z;
        double value;
        while (text >> x >> y >> z >> value)
            cells[std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z)] = value;
        return cells;
    }

    static std::string letters(const char* pattern, int own, int partner = 0)
    {
        char name[32];
        std::snprintf(name, sizeof(name), pattern, v_baseType2fastaName[own], v_baseType2fastaName[partner]);
        return name;
    }
};

TEST_F(TablesDerivationTest, SameInputGivesByteIdenticalFiles)
{
    derive("again");
    const std::vector<std::string> files = listDirectory("data");
    EXPECT_EQ(files, listDirectory("again"));
    EXPECT_EQ(files.size(), 47u);
    for (const std::string& file : files)
        EXPECT_EQ(readFile("data/" + file), readFile("again/" + file)) << file;
}

// Tables reach the output folder only when all are complete: into an
// existing folder they replace the old files one by one, and a derivation
// that fails (here on a structure with an unreadable coordinate) leaves the
// folder as it was, without a single new table.
TEST_F(TablesDerivationTest, TablesAppearOnlyWhenAllAreComplete)
{
    ASSERT_EQ(mkdir("existing", 0755), 0);
    write("existing/arccos", "old\n");
    write("existing/notes.txt", "mine\n");
    derive("existing");
    EXPECT_EQ(readFile("existing/arccos"), readFile("data/arccos"));
    EXPECT_EQ(readFile("existing/notes.txt"), "mine\n");
    EXPECT_EQ(listDirectory("existing").size(), listDirectory("data").size() + 1);

    ASSERT_EQ(mkdir("broken", 0755), 0);
    write("broken/helix_gcau.pdb", readFile(FIXTURES + "/helix_gcau.pdb"));
    std::string text = readFile(FIXTURES + "/helix_break.pdb");
    const size_t atom = text.find("\nATOM");
    ASSERT_NE(atom, std::string::npos);
    text.replace(atom + 1 + 30, 8, "     nan");
    write("broken/helix_break.pdb", text);
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const char* output : {"fresh", "existing"}) {
        const std::vector<std::string> before = listDirectory(".");
        const std::string existing = readFile("existing/arccos");
        EXPECT_EXIT(
            {
                TablesDerivation derivation{DerivationParameters()};
                derivation.run(TrainingSet::fromFolder("broken", ""), output);
            },
            ::testing::ExitedWithCode(1), "the x field \\(columns 31-38\\) holds \"     nan\"");
        EXPECT_EQ(listDirectory("."), before) << output;
        EXPECT_EQ(readFile("existing/arccos"), existing);
    }
}

TEST_F(TablesDerivationTest, ExclusionListLeavesStructuresOut)
{
    const TrainingSet set = TrainingSet::fromFolder(FIXTURES, "excluded.txt");
    ASSERT_EQ(set.files.size(), 2u);
    EXPECT_EQ(set.files[0], FIXTURES + "/helix_break.pdb");
    EXPECT_EQ(set.files[1], FIXTURES + "/helix_gcau.pdb");
    EXPECT_EQ(set.excluded, std::vector<std::string>{"helix_short.pdb"});
}

TEST_F(TablesDerivationTest, ProgramsLoadEveryFile)
{
    for (int i = 0; i < ARCCOS_TABLE_SIZE; ++i)
        arccosValues[i] = 0.0;
    initArccos();
    EXPECT_EQ(arccosValues[0], PI);
    EXPECT_EQ(arccosValues[250], std::acos(0.0));
    EXPECT_EQ(arccosValues[500], 0.0);

    for (const char* name : {"dist_PC", "dist_CP", "angle_PCP", "angle_CPC"}) {
        Histogram1D table;
        table.initialize(("./data/" + std::string(name) + ".data.new_hist").c_str());
        const std::vector<float>& v = table.get_values();
        ASSERT_GE(v.size(), 3u) << name;
        const float below = table.get_minX() - 2 * table.get_binWidth();
        const float above = table.get_minX() + (v.size() + 2) * table.get_binWidth();
        EXPECT_GT(table.get_value_linear_extrapol(below), v.front()) << name;
        EXPECT_GT(table.get_value_linear_extrapol(above), v.back()) << name;
    }
    Histogram2D etaTheta;
    etaTheta.initialize("./data/eta_theta.data.new_hist");
    EXPECT_FLOAT_EQ(etaTheta.get_maxX() - etaTheta.get_minX(), etaTheta.get_maxY() - etaTheta.get_minY());

    Histograms3D_ReadAndStore set("./data/histograms3D_3.list");
    EXPECT_EQ(set.get_numberOfHistograms(), 28);
    for (int own = 0; own < 4; ++own) {
        for (int partner = 0; partner < 4; ++partner)
            EXPECT_NE(set.getHistogramPtrByName(letters("%c%c3.hist", own, partner).c_str()), nullptr);
        for (const char* pattern : {"%c-C4_3.hist", "%c-P_3.hist", "%c_3_exvol.hist"})
            EXPECT_NE(set.getHistogramPtrByName(letters(pattern, own).c_str()), nullptr) << pattern;
    }

    Ellipsoids_ReadAndStore ellipsoids("./data/ellipsoids_for_SS_3.data");
    EXPECT_EQ(ellipsoids.get_count(), 4);  // the helices hold no G-U pair
    for (const char* name : {"N_AU_N", "N_CG_N", "N_GC_N", "N_UA_N"}) {
        const EllipsoidGauss3D* lobe = ellipsoids.getEllipsoidPtrByName(name);
        ASSERT_NE(lobe, nullptr) << name;
        EXPECT_EQ(lobe->isInInnerCutOff(lobe->get_Center()), 1) << name;
    }

    // Every step of the synthetic duplexes is stacked (GCAUGCGAUC holds GC/CG
    // and CA/GU, the latter read as UG/AC from the other strand); none holds a
    // G-U pair.
    HelixStepTable helix("./data/helix_steps.data");
    const auto energyOf = [&helix](const char* step) { return helix.energy(HelixStepTable::parseStepName(step)); };
    EXPECT_LT(energyOf("GC/CG"), 0.0);
    EXPECT_LT(energyOf("CA/GU"), 0.0);
    EXPECT_EQ(energyOf("CA/GU"), energyOf("UG/AC"));
    EXPECT_EQ(energyOf("GU/UG"), 0.0);

    const int baseAtoms[4] = {10, 8, 11, 8};
    for (int type = 0; type < 4; ++type) {
        RNAConformers_ReadAndStore conformers(("./data/" + letters("%c_conformers", type)).c_str(), 5, 5);
        for (double eta = 0.5; eta < TWO_PI; eta += 1.2)
            for (double theta = 0.5; theta < TWO_PI; theta += 1.2)
                ASSERT_FALSE(conformers.getConformersVector(eta, theta).empty());
        EXPECT_EQ(conformers.getConformersVector()[0]->getPointsPtr()->size(), 3u);

        RNAConformers_ReadAndStore base(("./data/" + letters("%c_baseCoords_selfLC", type)).c_str(), 1, 1);
        ASSERT_EQ(base.getConformersVector().size(), 1u);
        EXPECT_EQ(base.getConformersVector()[0]->getPointsPtr()->size(), static_cast<size_t>(baseAtoms[type]));
    }
    RNAConformers_ReadAndStore backbone("./data/backbone_conformers", 10, 10);
    for (double eta = 0.3; eta < TWO_PI; eta += TWO_PI / 10)
        for (double theta = 0.3; theta < TWO_PI; theta += TWO_PI / 10)
            ASSERT_FALSE(backbone.getConformersVector(eta, theta).empty());
    EXPECT_EQ(backbone.getConformersVector()[0]->getPointsPtr()->size(), 14u);
}

// The tables score the helices' own geometry the way the programs look it up:
// their pairs are Watson-Crick contacts and favourable, stacked neighbours are
// no contacts, and their bond lengths lie in the wells of the bond tables.
TEST_F(TablesDerivationTest, ProgramsScoreTheTrainingGeometry)
{
    initArccos();
    Histograms3D_ReadAndStore histograms("./data/histograms3D_3.list");
    Ellipsoids_ReadAndStore ellipsoids("./data/ellipsoids_for_SS_3.data");
    Histogram1D bonds;
    bonds.initialize("./data/dist_PC.data.new_hist");
    const std::vector<float>& wells = bonds.get_values();
    const float deepest = *std::min_element(wells.begin(), wells.end());

    TrainingStructure helix(FIXTURES + "/helix_gcau.pdb");
    for (int i = 0; i < helix.size(); ++i) {
        if (helix.isUsable(i)) {
            helix.nucleotide(i).assignHistogramPtrs(&histograms);
            helix.nucleotide(i).assignEllipsoidPtrs(&ellipsoids);
        }
    }
    const CanonicalPairDetector detector(3.5, 9.5, 11.5, -0.5);
    int pairs = 0;
    for (int i = 0; i < helix.size(); ++i) {
        if (!helix.isUsable(i))
            continue;
        TrainingNucleotide& a = helix.nucleotide(i);
        EXPECT_EQ(bonds.get_value_linear_extrapol(static_cast<float>(a.vecPC4.length())), deepest);
        if (helix.isUsable(i + 1)) {
            EXPECT_EQ(a.isInWWContact(&helix.nucleotide(i + 1), 1), 0) << i;
        }
        for (int j = i + 1; j < helix.size(); ++j) {
            if (!helix.isUsable(j))
                continue;
            TrainingNucleotide& b = helix.nucleotide(j);
            if (!detector.isCanonicalPair(helix.residue(i), helix.residue(j), a.pairV2.dot(b.pairV2)))
                continue;
            ++pairs;
            EXPECT_EQ(a.isInWWContact(&b, 1), 1) << i << " " << j;
            EXPECT_LT(a.calc_BaseBaseEnergyAfter(&b, 1), 0.0) << i << " " << j;
        }
    }
    EXPECT_EQ(pairs, 10);
}

// Refining with models that are the natives themselves changes nothing.
// Models unlike their natives shift the base-base tables and leave every
// other file as it was: pooled, by one correction (the same in each of the 16,
// within the printed rounding, where no cap cuts it); per base-type pair, by
// corrections that differ between the tables. Rounds add up. Empty sets end the program.
TEST_F(TablesDerivationTest, RefinementShiftsOnlyTheBaseBaseTables)
{
    const TrainingSet helices = TrainingSet::fromFolder(FIXTURES, "");
    derive("same", &helices, &helices);
    for (const std::string& file : listDirectory("data"))
        EXPECT_EQ(readFile("data/" + file), readFile("same/" + file)) << file;

    const TrainingSet natives = TrainingSet::fromFolder(FIXTURES, "excluded.txt");
    TrainingSet models;
    models.files = {FIXTURES + "/helix_short.pdb"};
    DerivationParameters byType;
    byType.refinementByType = 1;
    for (const bool perType : {false, true}) {
        const std::string output = perType ? "by-type" : "pooled";
        derive(output, &natives, &models, perType ? byType : DerivationParameters());
        std::map<std::string, double> firstShift;
        int shifted = 0, unlikeFirst = 0;
        for (const std::string& file : listDirectory("data")) {
            const bool baseBase = file.size() == 8 && file.compare(2, 6, "3.hist") == 0;
            if (!baseBase) {
                EXPECT_EQ(readFile("data/" + file), readFile(output + "/" + file)) << file;
                continue;
            }
            std::map<std::string, double> plain = cellsOf("data/" + file);
            for (auto& [cell, value] : cellsOf(output + "/" + file)) {
                const double before = plain[cell];
                if (std::fabs(value) >= 3.0 || std::fabs(before) >= 3.0)
                    continue;
                const double shift = value - before;
                if (!firstShift.count(cell))
                    firstShift[cell] = shift;
                shifted += std::fabs(shift) > 1e-3;
                unlikeFirst += std::fabs(shift - firstShift[cell]) > 2e-4;
            }
        }
        EXPECT_GT(shifted, 0) << output;
        if (perType)
            EXPECT_GT(unlikeFirst, 0);
        else
            EXPECT_EQ(unlikeFirst, 0);
    }

    // A second round adds its correction to the first: the same models twice shift twice as far.
    TablesDerivation twice{DerivationParameters()};
    twice.refineWith(natives, models);
    twice.refineWith(natives, models);
    twice.run(TrainingSet::fromFolder(FIXTURES, "excluded.txt"), "twice");
    const std::string file = letters("%c%c3.hist", 0, 0);
    std::map<std::string, double> plain = cellsOf("data/" + file), once = cellsOf("pooled/" + file);
    for (auto& [cell, value] : cellsOf("twice/" + file)) {
        if (std::fabs(value) < 3.0 && std::fabs(once[cell]) < 3.0) {
            EXPECT_NEAR(value - plain[cell], 2.0 * (once[cell] - plain[cell]), 4e-4) << cell;
        }
    }

    GTEST_FLAG_SET(death_test_style, "fast");
    const TrainingSet none;
    EXPECT_EXIT(derive("empty", &none, &none), ::testing::ExitedWithCode(1),
                "no native structure to refine the base-base tables with");
}

TEST(TrainingSetTest, MissingFolderOrListEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TrainingSet::fromFolder("no-such-folder", ""), ::testing::ExitedWithCode(1),
                "cannot read the folder of structures no-such-folder");
    EXPECT_EXIT(TrainingSet::fromFolder(FIXTURES, "no-such-list"), ::testing::ExitedWithCode(1),
                "cannot open the list of excluded structures no-such-list");
}

}  // namespace
