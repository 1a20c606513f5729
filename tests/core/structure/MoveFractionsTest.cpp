/*
 * Checks how RNAStructure::initFractionsOfMoves turns optional user fractions for four kinds of
 * move into the stored ones, and what it prints to stderr on the way. A table row goes through
 * paramWith into the structure, and userLines and rescaledLines rebuild the text it should have
 * printed. NAMES, Fractions, the expected values and the values read back share one order, so an
 * index means the same move in all of them. Inputs that end the program run as death tests.
 */
#include "LiteralPattern.h"
#include "structure/RNAStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

const char* const NAMES[] = {"FRACTION_OF_NITROGEN_ATOM_MOVES", "FRACTION_OF_ONE_ATOM_MOVES",
                             "FRACTION_OF_TWO_ATOMS_MOVES", "FRACTION_OF_FRAGMENT_MOVES"};

// The user's fractions, in the order nitrogen, one atom, two atoms, fragment.
struct Fractions {
    // An empty optional means that the user gave nothing, which differs from a given 0.0: that one
    // is printed and stays 0.0.
    std::optional<double> value[4];
};

InputParam paramWith(const Fractions& user)
{
    InputParam param;
    param.fractionOfNitrogenAtomMovesOverride = user.value[0];
    param.fractionOfOneAtomMovesOverride = user.value[1];
    param.fractionOfTwoAtomsMovesOverride = user.value[2];
    param.fractionOfFragmentMovesOverride = user.value[3];
    return param;
}

std::string printed(const char* format, const char* name, double value)
{
    // Ample for the values printed here; snprintf would cut the text at 199 characters, which %lf
    // passes for a value such as 1e308.
    char line[200];
    std::snprintf(line, sizeof line, format, name, value);
    return line;
}

std::string userLines(const Fractions& user)
{
    std::string text;
    for (int f = 0; f < 4; ++f)
        if (user.value[f])
            text += printed("%s specified by the user: %lf\n", NAMES[f], *user.value[f]);
    return text;
}

std::string rescaledLines(const double (&fractions)[4])
{
    std::string text = "fractions of moves after rescaling:\n";
    for (int f = 0; f < 4; ++f)
        text += printed("%s: %lf\n", NAMES[f], fractions[f]);
    return text;
}

class MoveFractionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ::testing::internal::CaptureStderr();
        s = std::make_unique<RNAStructure>();
        ::testing::internal::GetCapturedStderr();
    }

    std::unique_ptr<RNAStructure> s;
};

TEST_F(MoveFractionsTest, UserFractionsAreAppliedAndTheRestRescaled)
{
    const std::string others = "fractions of moves not specified by user will be rescaled to constrain sum equal 1.0 \n";
    // With one atom given as 0.2, the other three share 0.8 in the ratio of their defaults, which
    // sum to 0.55, so nitrogen gets 0.1 * 0.8 / 0.55, about 0.145. Given values that sum above 1
    // are scaled too: 0.9 and 0.6 join the defaults 0.1 and 0.01, and all four are divided by
    // 1.61.
    const struct {
        const char* name;
        Fractions user;
        double expected[4];
        const char* message;  // between the user's lines and the rescaled values; nullptr: nothing rescaled
    } cases[] = {
        {"defaults", {}, {0.1, 0.45, 0.44, 0.01}, nullptr},
        {"the defaults given by the user", {{0.1, 0.45, 0.44, 0.01}}, {0.1, 0.45, 0.44, 0.01}, nullptr},
        {"one atom alone", {{std::nullopt, 0.2, std::nullopt, std::nullopt}},
         {0.1 * 0.8 / 0.55, 0.2, 0.44 * 0.8 / 0.55, 0.01 * 0.8 / 0.55}, others.c_str()},
        {"no fragment moves", {{std::nullopt, std::nullopt, std::nullopt, 0.0}},
         {0.1 / 0.99, 0.45 / 0.99, 0.44 / 0.99, 0.0}, others.c_str()},
        {"all four summing to 2", {{0.2, 0.8, 0.8, 0.2}}, {0.1, 0.4, 0.4, 0.1},
         "sum of fractions of moves specified by user is greater than 1.0 (is: 2.000000), rescaling procedure is "
         "applied\n"},
        {"two given, summing above 1", {{std::nullopt, 0.9, 0.6, std::nullopt}},
         {0.1 / 1.61, 0.9 / 1.61, 0.6 / 1.61, 0.01 / 1.61},
         "sum of fractions of moves specified by user is greater than 1.0 (is: 1.500000), rescaling procedure is "
         "applied\n"},
        {"all four summing to 0.5", {{0.05, 0.2, 0.2, 0.05}}, {0.1, 0.4, 0.4, 0.1}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new structure for the row, so that fractions set by the row before do not serve as its
        // defaults. It has to come before the capture below, because SetUp captures stderr itself
        // and captures cannot nest.
        SetUp();
        ::testing::internal::CaptureStderr();
        s->initFractionsOfMoves(paramWith(c.user));
        const std::string err = ::testing::internal::GetCapturedStderr();
        const double got[4] = {s->fractionOfNitrogenAtomMoves, s->fractionOfOneAtomMoves,
                               s->fractionOfTwoAtomsMoves, s->fractionOfFragmentMoves};
        for (int f = 0; f < 4; ++f)
            EXPECT_NEAR(got[f], c.expected[f], 1e-12) << NAMES[f];
        // The rescaled lines are built from the stored values, not the expected ones, so this ties
        // the printed text to what the structure really holds.
        EXPECT_EQ(err, userLines(c.user) + (c.message ? c.message + rescaledLines(got) : ""));
    }
}

TEST_F(MoveFractionsTest, FractionsThatCannotBeUsedStopTheProgram)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two values of 1e308 are finite, but their sum passes the largest double, about 1.8e308, and
    // becomes infinite. NaN compares false with everything, so a test for negative values does not
    // catch it.
    const struct {
        const char* name;
        Fractions user;
        const char* message;
    } cases[] = {
        {"negative", {{std::nullopt, std::nullopt, -0.1, std::nullopt}},
         "FRACTION_OF_TWO_ATOMS_MOVES provided by the user is negative: -0.100000, it should be positive\n"},
        {"all zero", {{0.0, 0.0, 0.0, 0.0}},
         "sum of fractions of all types of move is 0.000000, should be positive, exiting program...\n"},
        {"too large to add up", {{std::nullopt, 1e308, 1e308, std::nullopt}},
         "program was not able to process and rescale values of fraction of moves specified by the user, exiting "
         "program...\n"},
        {"not a number", {{nan, std::nullopt, std::nullopt, std::nullopt}},
         "program was not able to process and rescale values of fraction of moves specified by the user, exiting "
         "program...\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InputParam param = paramWith(c.user);
        // The exit happens in a child process, so s stays unchanged for the next row. The closing
        // $ demands that nothing is printed after the message, while the user's lines may stand
        // before it.
        EXPECT_EXIT(s->initFractionsOfMoves(param), ::testing::ExitedWithCode(1),
                    literalPattern(c.message) + "$");
    }
}

}  // namespace
