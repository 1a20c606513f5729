/*
 * Reads small files through BoundedLineReader with a limit of 5 characters and checks the lines,
 * their numbers and the end of the program when a line is too long. All tests go through readAll,
 * which calls next until it returns null.
 */
#include "geometry/BoundedLineReader.h"
#include "support/WorkDirTest.h"

#include <gmock/gmock-matchers.h>

#include <cstdio>
#include <string>

namespace {

class BoundedLineReaderTest : public WorkDirTest {
protected:
    // Every line of the file, read with a limit of 5 characters.
    static std::vector<std::string> readAll(const std::string& text)
    {
        FILE* file = std::fopen(write("lines.txt", text).c_str(), "r");
        BoundedLineReader reader(file, "lines.txt", 5);
        std::vector<std::string> lines;
        while (const char* line = reader.next()) {
            lines.push_back(line);
            // Line numbers start at 1, so after each line the number equals the count of lines
            // read so far.
            EXPECT_EQ(reader.lineNumber(), static_cast<int>(lines.size()));
        }
        std::fclose(file);
        return lines;
    }
};

TEST_F(BoundedLineReaderTest, ReadsLinesUpToTheLimitWithTheirLineEnds)
{
    // The line end does not count towards the limit: "12345" fits with or without it.
    EXPECT_EQ(readAll("12345\n\nab\n12345"), (std::vector<std::string>{"12345\n", "\n", "ab\n", "12345"}));
    EXPECT_TRUE(readAll("").empty());
}

TEST_F(BoundedLineReaderTest, ALongerLineEndsTheProgram)
{
    EXPECT_EXIT(readAll("abc\n123456\n"), ::testing::ExitedWithCode(1),
                ::testing::Eq("line 2 of file lines.txt is longer than 5 characters\n"));
    // Six characters are refused even at the end of the file, where no line end follows.
    EXPECT_EXIT(readAll("123456"), ::testing::ExitedWithCode(1),
                ::testing::Eq("line 1 of file lines.txt is longer than 5 characters\n"));
}

}  // namespace
