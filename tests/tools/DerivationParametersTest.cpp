/*
 * Checks the reading of parameter files made of "name value" lines. A good file changes the
 * parameters it names and leaves the others at their defaults; a bad one ends the program with
 * status 1 and a message naming the file and, once it is open, the line. Each EXPECT_EXIT runs
 * readFile in a child, so the object p of the test process stays unchanged.
 */
#include "DerivationParameters.h"
#include "support/WorkDirTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DerivationParametersTest : public WorkDirTest {};

TEST_F(DerivationParametersTest, FileChangesTheNamedParametersOnly)
{
    // Covers a comment line, an empty line, leading blanks and a comment after a value.
    write("weights", "# calibration\nscale_base_base 0.25\n\n  weight_bonds 2   # stiffer\n");
    DerivationParameters p;
    p.readFile("weights");
    EXPECT_EQ(p.scaleBaseBase, 0.25);
    EXPECT_EQ(p.weightBonds, 2.0);
    // Compared with a fresh object, so the test holds whatever the default is.
    EXPECT_EQ(p.weightAngles, DerivationParameters().weightAngles);
}

TEST_F(DerivationParametersTest, UnknownNamesAndMalformedLinesEndTheProgram)
{
    DerivationParameters p;
    write("unknown", "weight_bond 2\n");
    EXPECT_EXIT(p.readFile("unknown"), ::testing::ExitedWithCode(1),
                "unknown parameter weight_bond in line 1 of parameter file unknown");
    write("malformed", "weight_bonds 2\nweight_angles two\n");
    EXPECT_EXIT(p.readFile("malformed"), ::testing::ExitedWithCode(1),
                "line 2 of parameter file malformed should be: name value");
    // Values that are not wholly finite numbers (they used to be read as nan,
    // infinity or their leading digits).
    for (const char* value : {"nan", "inf", "1e999", "2x"}) {
        write("infinite", std::string("weight_bonds ") + value + "\n");
        EXPECT_EXIT(p.readFile("infinite"), ::testing::ExitedWithCode(1),
                    "line 1 of parameter file infinite should be: name value")
            << value;
    }
    // Finite and whole, but beyond the range of a 32-bit int: refused with the same message as the
    // fraction below.
    write("huge", "base_base_bins 1e12\n");
    EXPECT_EXIT(p.readFile("huge"), ::testing::ExitedWithCode(1),
                "parameter base_base_bins in line 1 of parameter file huge should be a whole number of at least 1");
    write("fraction", "base_base_bins 14.5\n");
    EXPECT_EXIT(p.readFile("fraction"), ::testing::ExitedWithCode(1),
                "parameter base_base_bins in line 1 of parameter file fraction should be a whole number of at least 1");
    EXPECT_EXIT(p.readFile("missing"), ::testing::ExitedWithCode(1), "cannot open parameter file missing");
}

}  // namespace
