/*
 * Checks the table of helix steps, that is, two stacked base pairs with an energy, together with
 * the factor that scales stacking by geometry. Steps are numbered from four base codes, and the
 * tests go between numbers, names and mirrored steps in both directions. The file tests then load
 * small tables from text: one STACK lobe, which is required, and step lines with an energy and two
 * counts. Bad names give -1 when parsed directly but end the program when they stand in a file.
 */
#include "support/WorkDirTest.h"
#include "tables/HelixStepTable.h"

#include <gmock/gmock-matchers.h>

#include <string>

namespace {

constexpr int A = 0, C = 1, G = 2, U = 3;

// A lobe centred 3 A above the base, unit covariance, inner cut-off 2.
const std::string LOBE = "STACK 1 0 3 0 1 0 0 0 1 0 0 0 1 5 2\n";

class HelixStepTableTest : public WorkDirTest {
protected:
    // Each call overwrites the same file in the working directory and reads it at once.
    HelixStepTable load(const std::string& text) { return HelixStepTable(write("helix_steps.data", text).c_str()); }
};

TEST_F(HelixStepTableTest, StepsAreNamedFromTheUpperPairAndMirrorOntoTheOtherStrand)
{
    // The name is x y / xPartner yPartner, so G-C followed by A-U is "GA/CU". The mirror starts
    // from the other strand, yPartner xPartner / y x, which gives "UC/AG"; mirroring twice must
    // lead back to the same step.
    struct Case {
        int x, xPartner, y, yPartner;
        const char* name;
        const char* mirror;
    };
    const Case cases[] = {
        {G, C, C, G, "GC/CG", "GC/CG"},  // reads the same from both strands
        {C, G, C, G, "CC/GG", "GG/CC"},
        {G, C, A, U, "GA/CU", "UC/AG"},
        {G, U, U, G, "GU/UG", "GU/UG"},
        {U, G, A, U, "UA/GU", "UG/AU"},
    };
    for (const Case& c : cases) {
        const int step = HelixStepTable::step(c.x, c.xPartner, c.y, c.yPartner);
        ASSERT_GE(step, 0) << c.name;
        EXPECT_EQ(HelixStepTable::stepName(step), c.name);
        EXPECT_EQ(HelixStepTable::parseStepName(c.name), step);
        EXPECT_EQ(HelixStepTable::stepName(HelixStepTable::mirror(step)), c.mirror);
        EXPECT_EQ(HelixStepTable::mirror(HelixStepTable::mirror(step)), step);
    }
    EXPECT_EQ(HelixStepTable::step(G, A, C, G), -1) << "G-A is no canonical pair";
    EXPECT_EQ(HelixStepTable::step(-1, C, C, G), -1) << "a dummy has no base";
    // In turn: a second pair A-G that is not canonical, a wrong separator, a missing letter, lower
    // case, and one letter too many.
    for (const char* text : {"GA/CG", "GC-CG", "GC/C", "gc/cg", "GC/CGA"})
        EXPECT_EQ(HelixStepTable::parseStepName(text), -1) << text;
}

TEST_F(HelixStepTableTest, ReadsEnergiesAndShapesTheStackFactor)
{
    // The text mixes in a comment line, a blank line and a comment after the data, all of which
    // the reader must pass over.
    const HelixStepTable table = load("# comment\n" + LOBE + "GC/CG -2.5 10 12\n\nAU/UA -1.25 3 4  # weak\n");
    EXPECT_EQ(table.energy(HelixStepTable::parseStepName("GC/CG")), -2.5);
    EXPECT_EQ(table.energy(HelixStepTable::parseStepName("AU/UA")), -1.25);
    EXPECT_EQ(table.energy(HelixStepTable::parseStepName("CG/GC")), 0.0) << "a step without a line";
    EXPECT_EQ(table.stackFactor(Point3D(0, 3, 0)), 1.0);
    EXPECT_DOUBLE_EQ(table.stackFactor(Point3D(1, 3, 0)), 1.0 - 1.0 / 16);  // (m / c)^4 with m 1, c 2
    // The lobe centre is at height 3, so this point has m = 2, equal to the inner cut-off, and the
    // factor has just reached 0.
    EXPECT_EQ(table.stackFactor(Point3D(0, 5, 0)), 0.0) << "on the cut-off";
    EXPECT_EQ(table.stackFactor(Point3D(0, -3, 0)), 0.0) << "below the base";
}

TEST_F(HelixStepTableTest, MalformedFilesEndTheProgram)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The cases about step lines begin with a good STACK line, so that the step line is what
    // fails: a missing count, a pair that is not canonical, and energies that are not finite
    // numbers. The last case leaves out the lobe's inner cut-off.
    const Case cases[] = {
        {"GC/CG -2.5 10 12\n", "holds no STACK lobe\n"},
        {"STACK 1 0 3 0 1 0 0 0 1 0 0 0 1 5 0\n", "needs a positive inner cut-off\n"},
        {"STACK 1 0 3 0 1 0 0 0 1 0 0 0 1 5 2\nGA/CU -2.5 10\n", "with its energy and two counts\n"},
        {"STACK 1 0 3 0 1 0 0 0 1 0 0 0 1 5 2\nGA/CG -2.5 10 12\n", "with its energy and two counts\n"},
        {"STACK 1 0 3 0 1 0 0 0 1 0 0 0 1 5 2\nGC/CG -2.5x 10 12\n", "is not a finite number\n"},
        {"STACK 1 0 3 0 1 0 0 0 1 0 0 0 1 5 2\nGC/CG nan 10 12\n", "is not a finite number\n"},
        {"STACK 1 0 3 0 1 0 0 0 1 0 0 0 1 5\n", "with its energy and two counts\n"},
    };
    // Just the end of each message is compared, so whatever precedes it is left open.
    for (const Case& c : cases)
        EXPECT_EXIT(load(c.text), ::testing::ExitedWithCode(1), ::testing::EndsWith(c.message)) << c.text;
    EXPECT_EXIT(HelixStepTable("no_such_file"), ::testing::ExitedWithCode(1),
                ::testing::HasSubstr("error opening file no_such_file"));
}

}  // namespace
