/*
 * Checks the progress text for given counts and elapsed seconds, and that report() writes it only
 * when told that its output is a terminal.
 */
#include "ProgressLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ProgressLineTest, TextTellsTheShareDoneAndTheTimeLeft)
{
    // The time left is seconds * (total - done) / done: 250 of 1000 in 30 s leaves 30 * 750 / 250
    // = 90 s. With nothing done there is no rate and so no estimate; a count above the total is
    // cut to it.
    const struct {
        long done, total;
        double seconds;
        const char* text;
    } cases[] = {
        {0, 1000, 0.0, "progress: 0% (0 of 1000 iterations)"},
        {250, 1000, 30.0, "progress: 25% (250 of 1000 iterations), about 1 min 30 s left"},
        {500, 1000, 4.2, "progress: 50% (500 of 1000 iterations), about 4 s left"},
        {1, 100, 3000.0, "progress: 1% (1 of 100 iterations), about 82 h 30 min left"},
        {1000, 1000, 60.0, "progress: 100% (1000 of 1000 iterations)"},
        {1200, 1000, 60.0, "progress: 100% (1000 of 1000 iterations)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressLine::text(c.done, c.total, c.seconds), c.text);
}

TEST(ProgressLineTest, OnlyATerminalGetsTheLine)
{
    for (const bool terminal : {false, true}) {
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        // The flag decides, not the stream: the same kind of temporary file serves both cases.
        ProgressLine progress(100, out, terminal);
        progress.report(100);
        std::rewind(out);
        char text[128] = {0};
        const size_t length = std::fread(text, 1, sizeof(text) - 1, out);
        std::fclose(out);
        EXPECT_EQ(std::string(text, length), terminal ? "progress: 100% (100 of 100 iterations)\n" : "");
    }
}

}  // namespace
