#include "geometry/Arccos.h"
#include "support/WorkDirTest.h"

#include <gmock/gmock-matchers.h>

#include <string>
#include <sys/stat.h>

namespace {

// Works in a directory whose data folder holds only the arccos file of the test.
class ArccosTest : public WorkDirTest {
protected:
    static void SetUpTestSuite()
    {
        workDir = std::make_unique<ScopedWorkDir>(false);
        mkdir("data", 0755);
    }
    // The next tests find the real table again.
    void TearDown() override
    {
        ScopedWorkDir real;
        initArccos();
    }

    // count numbers 0.000, 0.001, ..., five to a line.
    static void writeTable(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::to_string(i / 1000.0) + (i % 5 == 4 ? "\n" : "  ");
        write("data/arccos", text);
    }
};

TEST_F(ArccosTest, LoadsTheFirst501NumbersSeparatedByAnyWhiteSpace)
{
    writeTable(502);
    initRemoteFunctions();
    EXPECT_EQ(arccosValues[0], 0.0);
    EXPECT_EQ(arccosValues[250], 0.25);
    EXPECT_EQ(arccosValues[500], 0.5);
}

TEST_F(ArccosTest, AShortOrMissingFileEndsTheProgram)
{
    writeTable(500);
    EXPECT_EXIT(initArccos(), ::testing::ExitedWithCode(1),
                ::testing::Eq(" Error in reading file ./data/arccos: it holds 500 numbers, 501 are needed\n"));
    write("data/arccos", "0.1 nan\n");
    EXPECT_EXIT(initArccos(), ::testing::ExitedWithCode(1),
                ::testing::Eq(" Error in reading file ./data/arccos, line 1: nan is not a number\n"));
    unlink("data/arccos");
    EXPECT_EXIT(initArccos(), ::testing::ExitedWithCode(1), ::testing::Eq(" Error in opening file ./data/arccos\n"));
}

}  // namespace
