/*
 * Writes trajectory texts, reads them with read_trafl_wo_bonds and checks the frames, the messages
 * and the ends of the program on bad input. A text is put together from header and coordinateLine;
 * read returns the frame count, fills frames and keeps the messages in err, and expectCounts
 * compares the size of each frame. A header opens a frame and the coordinate lines up to the next
 * header belong to it. The later tests cover torn files, very long lines and the limits MAX_POINTS
 * and MAX_FRAMES.
 */
#include "core/files/FileTestHelpers.h"
#include "core/structure/LiteralPattern.h"
#include "files/TrajectoryReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A coordinate line as the simulator writes it: each number after a blank.
std::string coordinateLine(int nPositions, double first = 0.0)
{
    std::string line;
    // Number i is first + i * 0.5, so the x, y and z of position p are numbers 3p, 3p + 1 and 3p +
    // 2. As no two numbers of a line are equal, a shift by a single number is noticed.
    for (int i = 0; i < 3 * nPositions; ++i)
        line += " " + std::to_string(first + i * 0.5);
    return line + "\n";
}

std::string header(int number, double energy, double temperature)
{
    // The third field is set to one less than the fourth, so a test that checks the energy also
    // shows that it is taken from the fourth field.
    return std::to_string(number) + " 1 " + std::to_string(energy - 1) + " " + std::to_string(energy) + " " +
           std::to_string(temperature) + "\n";
}

class TrajectoryReaderTest : public ::testing::Test {
protected:
    ScopedWorkDir dir;
    std::vector<Tframe> frames;
    std::string err;

    // The same vector is passed each time and is expected to hold the frames of the latest file
    // only, so a test can read several files in turn.
    int read(const std::string& text)
    {
        dir.write("run.trafl", text);
        testing::internal::CaptureStderr();
        const int count = read_trafl_wo_bonds(frames, "run.trafl");
        err = testing::internal::GetCapturedStderr();
        return count;
    }

    void expectCounts(const std::vector<int>& counts)
    {
        // The sizes must agree before the loop uses counts as the range for indexing frames, hence
        // ASSERT and not EXPECT.
        ASSERT_EQ(frames.size(), counts.size());
        for (size_t f = 0; f < counts.size(); ++f) {
            EXPECT_EQ(frames[f].nAtoms, counts[f]) << "frame " << f + 1;
            EXPECT_EQ(frames[f].coords.size(), static_cast<size_t>(counts[f])) << "frame " << f + 1;
        }
    }

    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TrajectoryReaderTest, ReadsFramesOfThreeNucleotides)
{
    EXPECT_EQ(read(header(1, -12.5, 300) + coordinateLine(15, 1.0) + "\n\n" + header(2, -14.25, 299.5) +
                   coordinateLine(15, -3.0)),
              2);
    expectCounts({15, 15});
    EXPECT_DOUBLE_EQ(frames[0].energy, -12.5);
    EXPECT_DOUBLE_EQ(frames[0].temperature, 300.0);
    EXPECT_DOUBLE_EQ(frames[1].energy, -14.25);
    EXPECT_DOUBLE_EQ(frames[1].temperature, 299.5);
    EXPECT_DOUBLE_EQ(frames[0].coords[0].x, 1.0);
    EXPECT_DOUBLE_EQ(frames[0].coords[0].z, 2.0);
    // The z of position 14 is number 3 * 14 + 2 = 44, so it is 1.0 + 22 = 23.
    EXPECT_DOUBLE_EQ(frames[0].coords[14].z, 1.0 + 44 * 0.5);
    EXPECT_DOUBLE_EQ(frames[1].coords[1].y, -3.0 + 4 * 0.5);
    EXPECT_EQ(err, "reading frames from file run.trafl\n\nDONE\n");
}

TEST_F(TrajectoryReaderTest, LinesBeforeTheFirstHeaderAndLoneTokensAreSkipped)
{
    // The six numbers before the header belong to no frame and are skipped, as are the single
    // words "7" and "x", even though "x" stands inside the frame. Only the last line gives
    // positions.
    EXPECT_EQ(read(coordinateLine(2) + "7\n \n" + header(1, 0, 1) + "x\n" + coordinateLine(2)), 1);
    expectCounts({2});
}

TEST_F(TrajectoryReaderTest, FileWithoutHeaderHasNoFrames)
{
    // Neither 15 numbers nor 4 make a header, so no frame is opened and the lines are passed over
    // without an error.
    EXPECT_EQ(read(coordinateLine(5) + "\n1 2 3 4\n"), 0);
    EXPECT_EQ(err, "reading frames from file run.trafl\n\nDONE\n");
    EXPECT_EQ(read(""), 0);
}

TEST_F(TrajectoryReaderTest, CoordinateLinesUnderOneHeaderAddUp)
{
    EXPECT_EQ(read(header(1, 0, 1) + coordinateLine(2, 0.0) + coordinateLine(3, 100.0)), 1);
    expectCounts({5});
    // Position 2 is the first one of the second line, which shows that the line is appended and
    // does not overwrite the two positions before it.
    EXPECT_DOUBLE_EQ(frames[0].coords[2].x, 100.0);
}

// Every frame keeps what it has, a longer one included (it used to be cut to
// the first frame's count and pass as a frame of the template); frames whose
// count differs from the first are reported.
TEST_F(TrajectoryReaderTest, FramesOfAnotherLengthAreReportedAndKeptWhole)
{
    // The counts are 5, 4, 6, 0 and 5. Frames 2, 3 and 4 differ from the first and give one
    // warning each, in which the number of the frame comes first; frame 5 agrees with the first
    // again and gives none, although it differs from frame 4.
    EXPECT_EQ(read(header(1, 0, 1) + coordinateLine(5) + header(2, 0, 1) + coordinateLine(4) + header(3, 0, 1) +
                   coordinateLine(6, 10.0) + header(4, 0, 1) + header(5, 0, 1) + coordinateLine(5)),
              5);
    expectCounts({5, 4, 6, 0, 5});
    EXPECT_DOUBLE_EQ(frames[2].coords[5].z, 10.0 + 17 * 0.5);
    EXPECT_EQ(err, "reading frames from file run.trafl\n"
                   "warning: different number of atoms in frame 2 and 3\n"
                   "warning: different number of atoms in frame 3 and 4\n"
                   "warning: different number of atoms in frame 4 and 5\n"
                   "\nDONE\n");
}

TEST_F(TrajectoryReaderTest, EmptyFirstFrameFixesACountOfZero)
{
    // A first frame without coordinates still sets the count for comparison, so it is the frame
    // with three positions that is reported.
    EXPECT_EQ(read(header(1, 0, 1) + header(2, 0, 1) + coordinateLine(3)), 2);
    expectCounts({0, 3});
    EXPECT_NE(err.find("warning: different number of atoms in frame 2 and 3\n"), std::string::npos);
}

// A run stopped in the middle of writing a frame leaves a last line without
// its line end: wherever the tear falls (in the header, between two numbers,
// inside the last number), that frame is dropped with a warning and every
// complete frame is kept.
TEST_F(TrajectoryReaderTest, TornLastFrameIsDroppedWithAWarning)
{
    const std::string complete = header(1, -1, 1) + coordinateLine(2) + header(2, -2, 1) + coordinateLine(2);
    const std::string last = header(3, -3, 1) + " 19.990 1.000 2.000 3.000 4.000 5.000\n";
    // The cuts leave "3 1 -" of the header, " 19." and " 19.99" of the coordinate line, and the
    // whole frame without its line end. The middle two hold a single number, which would end the
    // program in a complete line, so the missing line end has to be noticed before the numbers are
    // counted. The last cut is dropped too, since nothing shows that its last number is whole.
    for (size_t cut : {size_t(5), last.find('\n') + 1 + 4, last.find('\n') + 1 + 6, last.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(read(complete + last.substr(0, cut)), 2);
        expectCounts({2, 2});
        EXPECT_EQ(err, "reading frames from file run.trafl\n"
                       "warning: the last line of file run.trafl has no line end: frame 3 is incomplete and was "
                       "dropped\n\nDONE\n");
    }
    // The same frame with its line end is kept, so it is the line end alone that decides.
    EXPECT_EQ(read(complete + last), 3);
    EXPECT_DOUBLE_EQ(frames[2].coords[0].x, 19.99);
}

// A line far longer than any fixed buffer is read whole: no number is split
// and no part of it becomes a line of its own.
TEST_F(TrajectoryReaderTest, VeryLongCoordinateLineIsReadWhole)
{
    std::string line;
    const int nPositions = 25000;
    // 75000 numbers of 12 characters each make a line of 900000 characters. The value ends in
    // .125, which a double holds exactly, so the sums below can be compared without a tolerance.
    for (int i = 0; i < 3 * nPositions; ++i)
        line += " 1234567.125";
    ASSERT_GT(line.size(), 720000u);
    EXPECT_EQ(read(header(1, 0, 1) + line + "\n" + header(2, 0, 1) + line + "\n"), 2);
    expectCounts({nPositions, nPositions});
    for (const Point3D& p : frames[1].coords)
        ASSERT_EQ(p.x + p.y + p.z, 3 * 1234567.125);
}

TEST_F(TrajectoryReaderTest, ProgressIsShownEveryHundredFrames)
{
    std::string text;
    for (int f = 1; f <= 100; ++f)
        text += header(f, 0, 1) + coordinateLine(1);
    EXPECT_EQ(read(text), 100);
    EXPECT_NE(err.find("reading frames   100\r"), std::string::npos);
}

TEST_F(TrajectoryReaderTest, MalformedFilesEndTheProgram)
{
    // The last word of a header is reported together with its line end, which is why "hot" and
    // "inf" are followed by a line break inside the message. The line with "x" has six words, so
    // it passes the check for a multiple of 3 and fails on the word itself. A line of five words
    // is taken as a header even if it starts with "one", and then fails as such.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"1 1 -3.0 abc 300.0\n",
         "error while convertion (to double) string abc, which is supposed to be an energy value\n"},
        {"1 1 -3.0 -3.0 hot\n", "error while convertion (to double) string hot\n, which is supposed to be real value\n"},
        {"1 1 -3.0 -3.0 300.0\n 1.0 2.0 3.0 4.0 x 6.0\n", "error reading coordinates from file bad.trafl\n"},
        {header(1, 0, 1) + coordinateLine(2) + header(2, 0, 1) + " 1.0 2.0 3.0 4.0\n",
         "coordinate line of frame 2 in file bad.trafl holds 4 numbers, which is not a multiple of 3\n"},
        {header(1, 0, 1) + " 1.0 2.0\n",
         "coordinate line of frame 1 in file bad.trafl holds 2 numbers, which is not a multiple of 3\n"},
        // A number with trailing text, or one that is not finite, is no coordinate.
        {header(1, 0, 1) + " 1.0 2.0 3.0x\n", "error reading coordinates from file bad.trafl\n"},
        {header(1, 0, 1) + " 1.0 nan 3.0\n", "error reading coordinates from file bad.trafl\n"},
        {header(1, 0, 1) + " 1.0 2.0 1e999\n", "error reading coordinates from file bad.trafl\n"},
        {"1 1 -3.0 1.797e308x 300.0\n",
         "error while convertion (to double) string 1.797e308x, which is supposed to be an energy value\n"},
        {"1 1 -3.0 -3.0 inf\n", "error while convertion (to double) string inf\n, which is supposed to be real value\n"},
        {"one 1 -3.0 -3.0 1.0\n",
         "error in the header of frame 1 in file bad.trafl: frame number, replica number and energy expected\n"},
    };
    for (const auto& c : cases) {
        dir.write("bad.trafl", c.text);
        EXPECT_EXIT(read_trafl_wo_bonds(frames, "bad.trafl"),
                    ::testing::ExitedWithCode(1), literalPattern(c.message));
    }
}

TEST_F(TrajectoryReaderTest, FrameOfMaxPointsPositionsIsRefused)
{
    std::string text = header(1, 0, 1);
    // Builds a frame of MAX_POINTS - 1 positions, the most that is accepted. The refused file
    // repeats these coordinates without their header and adds one position, so its second frame
    // reaches MAX_POINTS.
    for (int i = 0; i < MAX_POINTS - 1; ++i)
        text += " 0 0 0";
    ASSERT_EQ(read(text + "\n" + header(2, 0, 1) + " 0 0 0\n"), 2);
    EXPECT_EQ(frames[0].nAtoms, MAX_POINTS - 1);

    dir.write("big.trafl", text + "\n" + header(2, 0, 1) + text.substr(text.find('\n') + 1) + " 0 0 0\n");
    EXPECT_EXIT(read_trafl_wo_bonds(frames, "big.trafl"), ::testing::ExitedWithCode(1),
                literalPattern("too many atoms in frame 2 in file big.trafl, increase MAX_POINTS and recompile\n"));
}

TEST_F(TrajectoryReaderTest, FileOfMaxFramesIsRefused)
{
    std::string text;
    // A header alone already makes a frame, so the file can reach the limit without coordinates.
    // MAX_FRAMES - 1 frames are read, and one more ends the program.
    for (int f = 1; f < MAX_FRAMES; ++f)
        text += "1 1 0 0 0\n";
    dir.write("long.trafl", text);
    testing::internal::CaptureStderr();
    ASSERT_EQ(read_trafl_wo_bonds(frames, "long.trafl"), MAX_FRAMES - 1);
    // Ends the capture and discards the progress output; the death test below needs stderr for its
    // own matching.
    testing::internal::GetCapturedStderr();

    dir.write("long.trafl", text + "1 1 0 0 0\n");
    EXPECT_EXIT(read_trafl_wo_bonds(frames, "long.trafl"), ::testing::ExitedWithCode(1),
                literalPattern("too many frames in file long.trafl, increase MAX_FRAMES and recompile\n"));
}

TEST_F(TrajectoryReaderTest, UnreadableFileIsReportedOnStandardOutput)
{
    // The reading runs in the child process after keepOnlyStdout, and the anchored pattern allows
    // no other output than this message.
    EXPECT_EXIT((keepOnlyStdout(), read_trafl_wo_bonds(frames, "absent.trafl")),
                ::testing::ExitedWithCode(1), "^blad otwarcia pliku absent.trafl\n$");
}

}  // namespace
