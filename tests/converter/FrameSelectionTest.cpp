/*
 * Checks how the converter's command line chooses trajectory frames. parse builds an argument
 * vector with CommandLine, runs the parser on a table of marks while standard error is captured,
 * and turns the marks back into frame numbers that can be compared. Arguments that end the program
 * are tried in death tests instead, and a last test covers the helpers that split file names and
 * count colons.
 */
#include "FrameSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Selection {
    std::vector<int> frames;  // the selected frame numbers, in order
    // The parser's return value: 1 once AA was among the arguments, wherever it stood, else 0.
    int allAtom = 0;
    std::string messages;
};

// The command line with the selections after a template and a trajectory.
class CommandLine {
public:
    explicit CommandLine(const std::vector<std::string>& selections)
        : args{"Marlune_trafl2pdbs", "t.pdb", "t.trafl"}
    {
        args.insert(args.end(), selections.begin(), selections.end());
        // argv points into the strings of args, so it is filled only after the last insert; a
        // later insert could move the strings and leave the pointers dangling.
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
    }
    char** get_argv() { return argv.data(); }
    int get_argc() const { return static_cast<int>(argv.size()); }

private:
    std::vector<std::string> args;
    std::vector<char*> argv;
};

// Parses the selections with frameCount frames read.
Selection parse(const std::vector<std::string>& selections, int frameCount)
{
    CommandLine line(selections);
    std::vector<int> table(frameCount, 1);  // stale marks are cleared first
    Selection result;
    ::testing::internal::CaptureStderr();
    result.allAtom = parse_params_to_frames_to_convert(table, line.get_argv(), line.get_argc());
    result.messages = ::testing::internal::GetCapturedStderr();
    // Frame numbers start at 1 and the table at 0, so frame w has its mark in table[w - 1].
    for (int w = 1; w <= frameCount; ++w) {
        EXPECT_TRUE(table[w - 1] == 0 || table[w - 1] == 1);
        if (table[w - 1])
            result.frames.push_back(w);
    }
    return result;
}

// Both ends are included, and a first above last gives an empty list.
std::vector<int> framesFromTo(int first, int last)
{
    std::vector<int> frames;
    for (int w = first; w <= last; ++w)
        frames.push_back(w);
    return frames;
}

// Joins the parts in the order given without sorting, so they have to be listed in rising order to
// equal what parse returns.
std::vector<int> joined(std::vector<std::vector<int>> parts)
{
    std::vector<int> frames;
    for (const auto& part : parts)
        frames.insert(frames.end(), part.begin(), part.end());
    return frames;
}

TEST(FrameSelectionTest, SelectionsAddUp)
{
    // The argument has 1 + 1021 + 2 = 1024 characters. Losing the last two takes away the colon,
    // which is why a single frame 4 is expected and not the range 4 to 9.
    const std::string longArgument = "4" + std::string(1021, ' ') + ":9";  // only "4" and blanks are kept
    // A missing end of a range becomes the first or last frame, and an end beyond the table is
    // pulled in: 990:2000 with 1000 frames gives 990 to 1000. A range that is empty after that,
    // such as 5:3 or 1022: with 1000 frames, selects nothing and the run goes on. Marks do not
    // count repeats, so 3, 2:4, 3 gives frames 2, 3 and 4 once, though each argument still prints
    // its own message.
    const struct {
        std::vector<std::string> args;
        int frameCount;
        std::vector<int> frames;
        int allAtom;
        std::string messages;
    } cases[] = {
        {{}, 10, {}, 0, ""},
        {{"5"}, 10, {5}, 0, "converting frame: 5\n"},
        {{" 7 "}, 10, {7}, 0, "converting frame: 7\n"},
        {{"3:5"}, 10, {3, 4, 5}, 0, "converting range: 3 5\n"},
        {{":3"}, 10, {1, 2, 3}, 0, "converting range: 1 3\n"},
        {{"8:"}, 10, {8, 9, 10}, 0, "converting range: 8 10\n"},
        {{":"}, 10, framesFromTo(1, 10), 0, "converting range: 1 10\n"},
        {{":"}, 0, {}, 0, "no range conversion\n"},
        {{"5:3"}, 10, {}, 0, "no range conversion\n"},
        {{"0:4"}, 10, {1, 2, 3, 4}, 0, "converting range: 1 4\n"},
        {{"990:2000"}, 1000, framesFromTo(990, 1000), 0, "converting range: 990 1000\n"},
        {{"AA", "2"}, 10, {2}, 1, "all atom reconstruction flag is set\nconverting frame: 2\n"},
        {{"2", "AA"}, 10, {2}, 1, "converting frame: 2\nall atom reconstruction flag is set\n"},
        {{"3", "2:4", "3"}, 10, {2, 3, 4}, 0,
         "converting frame: 3\nconverting range: 2 4\nconverting frame: 3\n"},
        {{":22", "56", "103:153", "1022:"}, 1000, joined({framesFromTo(1, 22), {56}, framesFromTo(103, 153)}), 0,
         "converting range: 1 22\nconverting frame: 56\nconverting range: 103 153\nno range conversion\n"},
        {{longArgument}, 10, {4}, 0, "converting frame: 4\n"},
    };
    for (const auto& c : cases) {
        // The first argument names the row when a check fails; front() on the row without
        // arguments would be undefined.
        const std::string label = c.args.empty() ? "(none)" : c.args.front();
        const Selection s = parse(c.args, c.frameCount);
        EXPECT_EQ(s.frames, c.frames) << label;
        EXPECT_EQ(s.allAtom, c.allAtom) << label;
        EXPECT_EQ(s.messages, c.messages) << label;
    }
}

TEST(FrameSelectionTest, SelectionsOutsideTheTrajectoryOrUnreadableEndTheProgram)
{
    // This style starts the test program anew for each child instead of only forking, so the child
    // does not inherit threads or locks in an unknown state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A single frame outside the table ends the program, whereas the end of a range is pulled in.
    // 99999999999 does not fit a 32-bit int and counts as unreadable, not as a large end.
    const struct {
        const char* arg;
        const char* message;
    } cases[] = {
        {"11", "specified number of frame to convert 11 is out of the table 10\n"},
        {"0", "specified number of frame to convert 0 is out of the table 10\n"},
        {"-3", "specified number of frame to convert -3 is out of the table 10\n"},
        {"x:4", "error conversion of range parameter x:4 into range\n"},
        {"3:y", "error conversion of range parameter 3:y into range\n"},
        {"3: ", "error conversion of range parameter 3:  into range\n"},
        // Arguments that are no selection used to be dropped silently, and a
        // number with trailing text read as the number.
        {"7th", "argument 7th is neither a frame number, a range of frames, AA nor CIF\n"},
        {"aa", "argument aa is neither a frame number, a range of frames, AA nor CIF\n"},
        {"1:2:3", "argument 1:2:3 is neither a frame number, a range of frames, AA nor CIF\n"},
        {"2.5", "argument 2.5 is neither a frame number, a range of frames, AA nor CIF\n"},
        {"1:2x", "error conversion of range parameter 1:2x into range\n"},
        {"1:99999999999", "error conversion of range parameter 1:99999999999 into range\n"},
    };
    for (const auto& c : cases) {
        // Frame 2 is accepted first, which shows that a good selection does not save a run with a
        // bad one. The expected text is searched for in the output, so the message about frame 2
        // ahead of it does no harm.
        CommandLine line({"2", c.arg});
        std::vector<int> table(10, 0);
        EXPECT_EXIT(parse_params_to_frames_to_convert(table, line.get_argv(), line.get_argc()),
                    ::testing::ExitedWithCode(1), c.message)
            << c.arg;
    }
}

TEST(FrameSelectionTest, NamesSplitAtTheDotOfTheirExtension)
{
    // The last dot splits a name only when it comes after the last slash, so dir.v2/run has no
    // extension. A dot at the very end gives an empty extension and is still cut from the base.
    const struct {
        const char* name;
        const char* extension;
        const char* base;
    } cases[] = {
        {"run.trafl", "trafl", "run"},
        {"run.b.trafl", "trafl", "run.b"},
        {"data/run", "", "data/run"},
        {"model.PDB", "PDB", "model"},
        {"./out/run_01.trafl", "trafl", "./out/run_01"},
        {"../runs/x", "", "../runs/x"},
        {"dir.v2/run", "", "dir.v2/run"},
        {"run.", "", "run"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extract_exten(c.name), c.extension) << c.name;
        EXPECT_EQ(cutout_exten(c.name), c.base) << c.name;
    }
    // The helper counts colons, whatever its name says. One colon marks a range, and two make an
    // argument such as 1:2:3 unacceptable.
    EXPECT_EQ(count_semicolons("1:2:3"), 2);
    EXPECT_EQ(count_semicolons(":"), 1);
    EXPECT_EQ(count_semicolons("12"), 0);
}

}  // namespace
