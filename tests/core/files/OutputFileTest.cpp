#include "core/structure/LiteralPattern.h"
#include "files/OutputFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// The death tests fork at the statement ("fast" style), so that the parent
// sees what the dying child left in the working directory.
class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    ScopedWorkDir dir{false};
};

// A file system that is full after `bytes` bytes: writes beyond fail (EFBIG)
// instead of ending the process.
void limitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(OutputFileTest, WholeFileAppearsOnlyWhenClosed)
{
    OutputFile file("table.txt");
    file.print("%d %s\n", 7, "seven");
    std::fputs("through the stream\n", file.stream());
    EXPECT_FALSE(fileExists("table.txt"));
    ASSERT_EQ(listDirectory(".").size(), 1u);
    EXPECT_EQ(listDirectory(".")[0].rfind("table.txt.partial-", 0), 0u);
    file.close();
    EXPECT_EQ(listDirectory("."), std::vector<std::string>{"table.txt"});
    EXPECT_EQ(readFile("table.txt"), "7 seven\nthrough the stream\n");
}

TEST_F(OutputFileTest, WholeFileLeftUnclosedIsRemoved)
{
    dir.write("table.txt", "old\n");
    {
        OutputFile file("table.txt");
        file.print("new\n");
    }
    EXPECT_EQ(listDirectory("."), std::vector<std::string>{"table.txt"});
    EXPECT_EQ(readFile("table.txt"), "old\n");
}

// A full disk: the program ends with status 1, and neither the file nor its
// temporary copy is left, whether the failure shows at a print, in a write
// through the stream or only at the close; a file already there stays as it
// was.
TEST_F(OutputFileTest, FailedWritesEndTheProgramAndLeaveNoFile)
{
    dir.write("kept.pdb", "complete\n");
    const std::string line(100, 'x');
    const struct {
        const char* path;
        void (*write)(OutputFile&, const std::string&);
    } cases[] = {
        {"printed.pdb", [](OutputFile& f, const std::string& text) {
             for (int i = 0; i < 1000; ++i)
                 f.print("%s\n", text.c_str());
         }},
        {"streamed.pdb", [](OutputFile& f, const std::string& text) {
             for (int i = 0; i < 1000; ++i)
                 std::fprintf(f.stream(), "%s\n", text.c_str());
         }},
        {"kept.pdb", [](OutputFile& f, const std::string& text) { f.print("%s\n", text.c_str()); }},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                limitFileSize(50);
                OutputFile file(c.path);
                c.write(file, line);
                file.close();
            },
            ::testing::ExitedWithCode(1), literalPattern(std::string("error writing file ") + c.path + "\n"));
        EXPECT_EQ(listDirectory("."), std::vector<std::string>{"kept.pdb"}) << c.path;
    }
    EXPECT_EQ(readFile("kept.pdb"), "complete\n");
}

// Any other fatal condition while a whole file is open removes its
// temporary copy too.
TEST_F(OutputFileTest, OtherFatalConditionsRemoveTemporaryFiles)
{
    EXPECT_EXIT(
        {
            OutputFile file("frame.pdb");
            file.print("ATOM\n");
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(listDirectory(".").empty());
}

// A growing file is written in place, record by record; a record that does
// not fit is cut off, so the file ends with its last complete record.
TEST_F(OutputFileTest, GrowingFileKeepsWholeRecordsOnAFullDisk)
{
    const std::string record = "1 1 -2.0 -2.0 1.0\n" + std::string(60, '7') + "\n";
    EXPECT_EXIT(
        {
            limitFileSize(2 * record.size() + 30);
            OutputFile file("run.trafl", OutputFile::Kind::growing);
            for (int i = 0; i < 5; ++i)
                file.writeRecord(record);
        },
        ::testing::ExitedWithCode(1), "error writing file run.trafl\n");
    EXPECT_EQ(readFile("run.trafl"), record + record);
}

// A second writer of a growing file stops before it changes a byte.
TEST_F(OutputFileTest, GrowingFileIsHeldByOneWriter)
{
    OutputFile first("run.trafl", OutputFile::Kind::growing);
    first.writeRecord("frame 1\n");
    EXPECT_EXIT(OutputFile("run.trafl", OutputFile::Kind::growing), ::testing::ExitedWithCode(1),
                "output file run.trafl is in use by another run: give this run another output name \\(-o\\)\n");
    first.writeRecord("frame 2\n");
    first.close();
    EXPECT_EQ(readFile("run.trafl"), "frame 1\nframe 2\n");
    // Released at the close: the next run may take the name.
    OutputFile next("run.trafl", OutputFile::Kind::growing);
    EXPECT_EQ(readFile("run.trafl"), "");
}

}  // namespace
