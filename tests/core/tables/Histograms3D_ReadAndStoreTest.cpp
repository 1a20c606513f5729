/*
 * Checks the set of three-dimensional tables that is built from a list file. Each list line holds
 * a table path and optionally a factor; the constructor loads the table, scales it, and files it
 * under its name without directories. The tests write a list, build the set and look tables up by
 * that name, where an unknown name gives a null pointer. A failure at any line ends the process,
 * so those cases run as death tests.
 */
#include "support/WorkDirTest.h"
#include "tables/Histograms3D_ReadAndStore.h"

#include <gmock/gmock-matchers.h>

#include <string>

namespace {

class Histograms3D_ReadAndStoreTest : public WorkDirTest {};

TEST_F(Histograms3D_ReadAndStoreTest, AnEmptyListGivesAnEmptySet)
{
    const Histograms3D_ReadAndStore set(write("empty.list", "").c_str());
    EXPECT_EQ(set.get_numberOfHistograms(), 0);
    EXPECT_EQ(set.getHistogramPtrByName("AC3.hist"), nullptr);
}

TEST_F(Histograms3D_ReadAndStoreTest, ScalesByTheSecondFieldAndFindsTablesByFileName)
{
    // Blank lines between entries, blanks around the fields, and a last line
    // without a line end.
    const Histograms3D_ReadAndStore set(
        write("tables.list", "\n   ./data/AC3.hist   0.5  \n \n./data/GU3.hist").c_str());
    Histogram3D plain;
    plain.initialize("./data/AC3.hist");
    ASSERT_EQ(set.get_numberOfHistograms(), 2);
    // The key is the bare file name; the path as written in the list finds nothing, as the check
    // below shows.
    const Histogram3D* halved = set.getHistogramPtrByName("AC3.hist");
    ASSERT_NE(halved, nullptr);
    EXPECT_EQ(set.getHistogramPtrByName("./data/AC3.hist"), nullptr);
    EXPECT_NE(set.getHistogramPtrByName("GU3.hist"), nullptr);
    EXPECT_EQ(set.getHistogramPtrByName("AU3.hist"), nullptr);
    // Every cell of the stacking region above the base, and the outside value.
    for (float x = -3.5f; x < 4.0f; x += 1.0f)
        for (float z = -3.5f; z < 4.0f; z += 1.0f)
            EXPECT_EQ(halved->get_value(x, 3.5f, z), 0.5f * plain.get_value(x, 3.5f, z)) << x << ", " << z;
    // Without a value that differs from zero the loop above could pass by comparing zeros.
    EXPECT_LT(plain.get_value(0.5f, 3.5f, 0.5f), 0.0f);
    // At x = 50 the query leaves the grid, and the factor must not have touched that answer.
    EXPECT_EQ(halved->get_value(50.0f, 0.0f, 0.0f), plain.get_outsideValue());
}

TEST_F(Histograms3D_ReadAndStoreTest, TheEarlierOfTwoTablesOfOneFileNameWins)
{
    // One bin of width 2 from -1 on each axis, so the origin falls into cell [0][0][0]. Its value
    // 7 marks this table as the one found, and reading it back unchanged shows that a line without
    // a factor does not scale.
    write("AC3.hist", "-1 1 -1 1 -1 1 1 2 0\n0 0 0 7\n");
    const Histograms3D_ReadAndStore set(write("twice.list", "./AC3.hist\n./data/AC3.hist\n").c_str());
    ASSERT_EQ(set.get_numberOfHistograms(), 2);
    EXPECT_EQ(set.getHistogramPtrByName("AC3.hist")->get_value(0.0f, 0.0f, 0.0f), 7.0f);
}

TEST_F(Histograms3D_ReadAndStoreTest, FailuresEndTheProgramWithTheirMessages)
{
    EXPECT_EXIT(Histograms3D_ReadAndStore("absent.list"), ::testing::ExitedWithCode(1),
                ::testing::Eq("error opening file: absent.list in "
                              "Histograms3D_ReadAndStore::Histograms3D_ReadAndStore(const char*)\n"));
    // The table is loaded before its factor is converted, so DONE precedes the error.
    write("letter.list", "./data/AC3.hist x0.5\n");
    EXPECT_EXIT(Histograms3D_ReadAndStore("letter.list"), ::testing::ExitedWithCode(1),
                ::testing::EndsWith("DONE\nerror conversion x0.5 into float in "
                                    "Histograms3D_ReadAndStore::Histograms3D_ReadAndStore(const char*), line 1 of "
                                    "file letter.list\n"));
    // A number with trailing text, one that is not finite and one beyond the range of float.
    for (const char* factor : {"0.5x", "nan", "1e39"}) {
        write("factor.list", std::string("./data/AC3.hist ") + factor + "\n");
        EXPECT_EXIT(Histograms3D_ReadAndStore("factor.list"), ::testing::ExitedWithCode(1),
                    ::testing::HasSubstr(std::string("error conversion ") + factor + " into float"));
    }
    // Eq shows that the words are counted before any table is loaded, as no progress line appears.
    write("third.list", "./data/AC3.hist 0.5 ignored\n");
    EXPECT_EXIT(Histograms3D_ReadAndStore("third.list"), ::testing::ExitedWithCode(1),
                ::testing::Eq("line 1 of file third.list holds 3 words, a table name and its scaling factor at most "
                              "are expected\n"));
    // The first table loads normally, and the failure of the second still ends the program.
    write("missing.list", "./data/AC3.hist\n./data/XY3.hist\n");
    EXPECT_EXIT(Histograms3D_ReadAndStore("missing.list"), ::testing::ExitedWithCode(1),
                ::testing::EndsWith("loading histrogram: ./data/XY3.hist   Error in opening file ./data/XY3.hist\n"));
    write("long.list", std::string(200, 'a') + "\n");
    EXPECT_EXIT(Histograms3D_ReadAndStore("long.list"), ::testing::ExitedWithCode(1),
                ::testing::Eq("line 1 of file long.list is longer than 199 characters\n"));
}

}  // namespace
