/*
 * Checks the text helpers that cut lines into tokens, remove blanks and turn strings into numbers.
 * The first form of split_string is run through splitWithRoom, which supplies the buffers,
 * captures stderr and hands back copies that outlive them; the second form is called directly.
 * Failures that end the program are checked as child processes, by exit code and message.
 */
#include "geometry/TextHelpers.h"
#include "support/WorkDirTest.h"

#include <gmock/gmock-matchers.h>

#include <cstring>
#include <string>

namespace {

const std::string WARNING = "too many items in output list from parsing in function "
                            "split_string(char*,const char*,char**,int)\n"
                            "use function with increased parameter max_n_items, allocate more items\n";

// Splits a copy of text with the first form and a room of `room` pointers;
// returns the count and the tokens stored, and what was printed.
struct Split {
    int count = 0;
    std::vector<std::string> tokens;
    std::string err;
    // True if the slot just past the room still holds the pointer put there before the call.
    bool sentinelKept = false;
};

Split splitWithRoom(const std::string& text, const char* delimiters, int room)
{
    // split_string takes a writable char*, so it gets a copy with its own terminating zero instead
    // of the caller's string.
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    char sentinel[] = "sentinel";
    // One slot more than split_string is told about; a write past the room would replace the last
    // pointer.
    std::vector<char*> items(room + 1, sentinel);
    ::testing::internal::CaptureStderr();
    Split result;
    result.count = split_string(line.data(), delimiters, items.data(), room);
    result.err = ::testing::internal::GetCapturedStderr();
    // The count may exceed the room (5 tokens in a room of 3), and only the first `room` slots are
    // then filled.
    for (int i = 0; i < result.count && i < room; ++i)
        result.tokens.push_back(items[i]);
    result.sentinelKept = items[room] == sentinel;
    return result;
}

class TextHelpersTest : public WorkDirTest {};

TEST_F(TextHelpersTest, SplitStringCutsAtRunsOfDelimiters)
{
    const Split none = splitWithRoom("  ,, ", " ,", 4);
    EXPECT_EQ(none.count, 0);
    EXPECT_TRUE(none.err.empty());

    const Split two = splitWithRoom("   C4'   P  ", " ", 4);
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(two.tokens, (std::vector<std::string>{"C4'", "P"}));
    EXPECT_TRUE(two.err.empty());

    const Split mixed = splitWithRoom("a\tb c\n", " ", 8);  // only blanks delimit here
    EXPECT_EQ(mixed.tokens, (std::vector<std::string>{"a\tb", "c\n"}));
}

TEST_F(TextHelpersTest, SplitStringWarnsWhenTheRoomIsFullAndNeverWritesPastIt)
{
    const Split full = splitWithRoom("a b c", " ", 3);
    EXPECT_EQ(full.count, 3);
    EXPECT_EQ(full.tokens, (std::vector<std::string>{"a", "b", "c"}));
    // The warning already comes when the last slot is filled, although nothing is lost yet.
    EXPECT_EQ(full.err, WARNING);
    EXPECT_TRUE(full.sentinelKept);

    const Split over = splitWithRoom("a b c d e", " ", 3);
    EXPECT_EQ(over.count, 5);  // every token is counted, the first three stored
    EXPECT_EQ(over.tokens, (std::vector<std::string>{"a", "b", "c"}));
    // One warning for each of the tokens 3, 4 and 5.
    EXPECT_EQ(over.err, WARNING + WARNING + WARNING);
    EXPECT_TRUE(over.sentinelKept);
}

TEST_F(TextHelpersTest, SecondSplitFormHoldsAtMostThreeTokens)
{
    char* items[MAX_N_ITEMS];
    char two[] = "C4'|C4*";
    EXPECT_EQ(split_string(items, two, "|", 0), 2);
    EXPECT_STREQ(items[1], "C4*");
    char three[] = "O1P|OP1|O1'";
    EXPECT_EQ(split_string(items, three, "|", 0), 3);
    EXPECT_STREQ(items[2], "O1'");
    char four[] = "a|b|c|d";
    EXPECT_EXIT(split_string(items, four, "|", 0), ::testing::ExitedWithCode(1),
                ::testing::Eq("too many items in output list from parsing in function "
                              "split_string(char*,const char*,char**,int)\nincrease constant MAX_N_ITEMS and "
                              "recompile\n"));
}

TEST_F(TextHelpersTest, DelSpacesRemovesBlanksOnly)
{
    char out[16];
    EXPECT_STREQ(del_spaces(out, " C4'"), "C4'");
    EXPECT_STREQ(del_spaces(out, "N9"), "N9");
    EXPECT_STREQ(del_spaces(out, " a\tb "), "a\tb");
    char inPlace[] = " O 2 ' ";
    // Source and destination may be the same buffer. This compares addresses, so it checks that
    // the destination is returned; the text is checked next.
    EXPECT_EQ(del_spaces(inPlace, inPlace), inPlace);
    EXPECT_STREQ(inPlace, "O2'");
    EXPECT_EQ(are_there_spaces("a b"), 1);
    EXPECT_EQ(are_there_spaces("a\tb"), 0);
    EXPECT_EQ(are_there_spaces(""), 0);
}

// A number with trailing text, a word, an empty word or a non-finite value
// would be used as a wrong number: each ends the program.
TEST_F(TextHelpersTest, ConvertStringToDoubleReadsOnlyWholeFiniteNumbers)
{
    EXPECT_EQ(convert_string2double("   -1.5e2\n", "f.txt", 3), -150.0);
    // strtod alone would accept several of these: it reads nan, inf and hexadecimal 0x10, stops
    // quietly before the abc of -1.5e2abc, and turns -1e400 into an infinity.
    for (const char* bad : {"-1.5e2abc", "abc", "nan", "inf", "-1e400", "0x10"})
        EXPECT_EXIT(convert_string2double(bad, "f.txt", 3), ::testing::ExitedWithCode(1),
                    "error conversion string into double, string .*, in line 3, file f.txt\n");
    // With a null file name the message leaves out the line and file.
    EXPECT_EXIT(convert_string2double("", nullptr, 0), ::testing::ExitedWithCode(1),
                "error conversion string into double, string \n");
}

}  // namespace
