/*
 * Checks how readConfigFile turns the words of a text file into RunSettings and InputParam, and
 * how it ends the program on bad input. A test hands its text to read(), which writes a file and
 * parses it into the fixture's run and param, and then compares those two or the text on stderr.
 * The table overrideCases drives the tests of the optional numeric settings, so one row brings a
 * key under several tests at once. Repeated keys differ by kind: run settings and word choices
 * keep the last value, the numeric overrides the first accepted one.
 */
#include "ConfigFile.h"
#include "support/WorkDirTest.h"

#include <gmock/gmock-matchers.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The suite reads its configuration files in a working directory without tables.
class ConfigFileTest : public WorkDirTest {
protected:
    // Runs once before the suite's first test, so the tests share one directory and the files left
    // in it.
    static void SetUpTestSuite() { workDir = std::make_unique<ScopedWorkDir>(false); }

    // Nothing is reset here: a second call reads on top of what the first left in run and param.
    // The string returned by write lives until the end of the full expression, so the pointer from
    // c_str() stays valid during the call.
    void read(const std::string& text) { readConfigFile(write("config", text).c_str(), run, &param); }

    // GoogleTest builds a new fixture for each test, so both start at their defaults there; loops
    // inside a test have to reset them themselves.
    RunSettings run;
    InputParam param;
};

// Which value a key passes over as if it had not been given: Weight ignores 1.0 but takes -0.1,
// Fraction ignores -0.1 but takes 1.0.
enum class Rule { Weight, Fraction };

struct OverrideCase {
    const char* key;
    // A pointer to member lets one loop reach a different setting per row, as param.*c.field.
    std::optional<double> InputParam::*field;
    Rule rule;
    // The message up to the point where the reader appends the key and a newline. It is compared
    // literally, so the two spaces at its end count.
    const char* errorText;
};

const std::vector<OverrideCase> overrideCases = {
    {"BONDS_WEIGHT", &InputParam::bondsWeight, Rule::Weight,
     "Error in conversion to double variable BONDS_WEIGHT configuration file for  "},
    {"ANGLES_WEIGHT", &InputParam::anglesWeight, Rule::Weight,
     "Error in conversion to double variable ANGLES_WEIGHT configuration file for  "},
    {"TORS_ANGLES_WEIGHT", &InputParam::torsAnglesWeight, Rule::Weight,
     "Error in conversion to double variable TORS_ANGLES_WEIGTH configuration file for  "},
    {"ETA_THETA_WEIGHT", &InputParam::etaThetaWeight, Rule::Weight,
     "Error in conversion to double variable ETA_THETA_WEIGTH configuration file for  "},
    {"LIMITING_SPHERE_RADIUS", &InputParam::limitingSphereRadiusOverride, Rule::Weight,
     "Error in conversion to double variable LIMITING_SPHERE_RADIUS configuration file for  "},
    {"LIMITING_SPHERE_WEIGHT", &InputParam::limitingSphereWeightOverride, Rule::Weight,
     "Error in conversion to double variable LIMITING_SPHERE_WEIGHT configuration file for  "},
    {"SECOND_STRC_RESTRAINTS_WEIGHT", &InputParam::secondStrcRestraintsWeight, Rule::Weight,
     "Error in conversion to double variable SECOND_STRC_RESTRAINTS_WEIGHT configuration file for  "},
    {"HELIX_SHAPE_RESTRAINTS_WEIGHT", &InputParam::helixShapeRestraintsWeight, Rule::Fraction,
     "Error in conversion to double variable HELIX_SHAPE_RESTRAINTS_WEIGHT configuration file for  "},
    {"COAXIAL_STACKING_WEIGHT", &InputParam::coaxialStackingWeight, Rule::Fraction,
     "Error in conversion to double variable COAXIAL_STACKING_WEIGHT configuration file for  "},
    {"LOOP_SHAPE_RESTRAINTS_WEIGHT", &InputParam::loopShapeRestraintsWeight, Rule::Fraction,
     "Error in conversion to double variable LOOP_SHAPE_RESTRAINTS_WEIGHT configuration file for  "},
    {"FRACTION_OF_ONE_ATOM_MOVES", &InputParam::fractionOfOneAtomMovesOverride, Rule::Fraction,
     "Error in conversion to double variable FRACTION_OF_ONE_ATOM_MOVES configuration file for  "},
    {"FRACTION_OF_TWO_ATOMS_MOVES", &InputParam::fractionOfTwoAtomsMovesOverride, Rule::Fraction,
     "Error in conversion to double variable FRACTION_OF_TWO_ATOMS_MOVES configuration file for  "},
    {"FRACTION_OF_NITROGEN_ATOM_MOVES", &InputParam::fractionOfNitrogenAtomMovesOverride, Rule::Fraction,
     "Error in conversion to double variable FRACTION_OF_NITROGEN_ATOM_MOVES configuration file for  "},
    {"FRACTION_OF_FRAGMENT_MOVES", &InputParam::fractionOfFragmentMovesOverride, Rule::Fraction,
     "Error in conversion to double variable FRACTION_OF_FRAGMENT_MOVES configuration file for  "},
};

// Pins the defaults of RunSettings; a changed default has to be changed here too. Exact comparison
// of doubles works because no arithmetic is involved.
void expectDefaults(const RunSettings& run)
{
    EXPECT_EQ(run.numberOfIterations, 0);
    EXPECT_EQ(run.initTemp, 0.95);
    EXPECT_EQ(run.finalTemp, 0.5);
    EXPECT_EQ(run.traWriteInEveryNIterations, 10);
}

void expectNoOverride(const InputParam& param)
{
    // Tests whether the optional holds a value, not the value itself, so an override of 0.0 would
    // count as present.
    for (const OverrideCase& c : overrideCases)
        EXPECT_FALSE(param.*c.field) << c.key;
}

TEST_F(ConfigFileTest, FileWithoutKeysChangesNothing)
{
    // Keys match as whole words and by case: neither bonds_weight nor INIT_TEMP: with its colon is
    // a key, so the numbers after them set nothing.
    for (const char* text : {"", "\n \t\n", "# remarks only: iterations 100, weights 2\nbonds_weight 2 INIT_TEMP: 3\n"}) {
        run = RunSettings();
        param = InputParam();
        // The third text causes warnings; capturing keeps them out of the test output. Their
        // wording is checked in UnknownKeysAreReportedWithTheirLines.
        testing::internal::CaptureStderr();
        read(text);
        testing::internal::GetCapturedStderr();
        expectDefaults(run);
        expectNoOverride(param);
    }
}

TEST_F(ConfigFileTest, RunFieldsTakeTheLastValue)
{
    // Space, tab and newline separate words alike, and a line may hold several keys. INIT_TEMP
    // goes from 0.8 to 0.7 and NUMBER_OF_ITERATIONS from 500 to -20, which shows that a negative
    // count is stored as read.
    read("NUMBER_OF_ITERATIONS 500\nINIT_TEMP 0.8 FINAL_TEMP\t0.3\n"
         "TRA_WRITE_IN_EVERY_N_ITERATIONS 25 INIT_TEMP 0.7 NUMBER_OF_ITERATIONS -20\n");
    EXPECT_EQ(run.numberOfIterations, -20);
    EXPECT_EQ(run.initTemp, 0.7);
    EXPECT_EQ(run.finalTemp, 0.3);
    EXPECT_EQ(run.traWriteInEveryNIterations, 25);
    expectNoOverride(param);
}

TEST_F(ConfigFileTest, ValuesAreWholeWords)
{
    // The text has no final newline, so 2.5 is ended by the end of the file. An exponent and a
    // leading plus sign are accepted: 2e-1 gives the same double as the literal 0.2.
    read("INIT_TEMP 0.9 NUMBER_OF_ITERATIONS 12 FINAL_TEMP 2e-1 TRA_WRITE_IN_EVERY_N_ITERATIONS +7 BONDS_WEIGHT 2.5");
    EXPECT_EQ(run.initTemp, 0.9);
    EXPECT_EQ(run.numberOfIterations, 12);
    EXPECT_EQ(run.finalTemp, 0.2);
    EXPECT_EQ(run.traWriteInEveryNIterations, 7);
    EXPECT_EQ(param.bondsWeight, 2.5);
}

// A misspelled key would otherwise leave its setting at the default without
// a word: every word that is neither a key nor a number is reported.
TEST_F(ConfigFileTest, UnknownKeysAreReportedWithTheirLines)
{
    testing::internal::CaptureStderr();
    read("INIT_TEMP 0.8\nNUMBER_OF_ITERATION 100\n\nFINAL_TEMP 0.3 bonds_weight 2\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "warning: unknown key NUMBER_OF_ITERATION in line 2 of configuration file config is ignored\n"
              "warning: unknown key bonds_weight in line 4 of configuration file config is ignored\n");
    EXPECT_EQ(run.numberOfIterations, 0);
    EXPECT_EQ(run.finalTemp, 0.3);
}

TEST_F(ConfigFileTest, OverridesTakeTheFirstAcceptedValue)
{
    for (const OverrideCase& c : overrideCases) {
        SCOPED_TRACE(c.key);
        const std::string key = c.key;

        param = InputParam();
        // 2 is accepted under both rules, so Fraction sets no upper limit of 1. The later 3 is
        // dropped, the opposite of what the run settings do.
        read(key + " 2\n" + key + " 3\n");
        EXPECT_EQ(param.*c.field, 2.0);

        // A value kept from an earlier reading is not replaced.
        read(key + " 4\n");
        EXPECT_EQ(param.*c.field, 2.0);

        // A value the rule ignores leaves the place to the next one.
        param = InputParam();
        const std::string ignored = c.rule == Rule::Weight ? "1.0" : "-0.1";
        read(key + " " + ignored + "\n");
        EXPECT_FALSE(param.*c.field);
        // The read before left the field empty, so param needs no reset here. The ignored word
        // does not use up the first place: 0.25, valid under both rules, is stored.
        read(key + " " + ignored + " " + key + " 0.25\n");
        EXPECT_EQ(param.*c.field, 0.25);

        // What the other rule ignores is accepted.
        param = InputParam();
        const std::string accepted = c.rule == Rule::Weight ? "-0.1" : "1.0";
        read(key + " " + accepted + "\n");
        // Comparing the optional with a double also fails when it is empty, so this checks
        // presence and value together.
        EXPECT_EQ(param.*c.field, std::stod(accepted));
    }
    // run is not reset in the loop, so this covers all the reads above: no override key touches a
    // run setting.
    expectDefaults(run);
}

TEST_F(ConfigFileTest, OverridesLeaveTheOthersAbsent)
{
    // Guards against a key that also fills a neighbour's field, which the tests of one key at a
    // time would not notice.
    read("ETA_THETA_WEIGHT 0.5 FRACTION_OF_FRAGMENT_MOVES 0.05");
    for (const OverrideCase& c : overrideCases) {
        const std::string key = c.key;
        if (key == "ETA_THETA_WEIGHT" || key == "FRACTION_OF_FRAGMENT_MOVES")
            EXPECT_TRUE(param.*c.field) << key;
        else
            EXPECT_FALSE(param.*c.field) << key;
    }
}

TEST_F(ConfigFileTest, UnreadableValueNamesItsKey)
{
    struct ErrorCase {
        std::string text;
        std::string message;
    };
    const std::string runError = "Error in reading configuration file for  ";
    // A value has to be one whole, finite number in range: 3000000000 exceeds a 32-bit int, 1e999
    // exceeds a double, and 12.7 is no integer. The word after a key is always taken as its value,
    // so in FINAL_TEMP FINAL_TEMP 0.5 the second key is the unreadable value, and in the last case
    // it is the word "is".
    std::vector<ErrorCase> cases = {
        {"NUMBER_OF_ITERATIONS 3000000000\n", runError + "NUMBER_OF_ITERATIONS\n"},
        {"INIT_TEMP 0.5\nNUMBER_OF_ITERATIONS", runError + "NUMBER_OF_ITERATIONS\n"},
        {"INIT_TEMP abc\n", runError + "INIT_TEMP\n"},
        {"INIT_TEMP 0.9xyz\n", runError + "INIT_TEMP\n"},
        {"INIT_TEMP nan\n", runError + "INIT_TEMP\n"},
        {"FINAL_TEMP -inf\n", runError + "FINAL_TEMP\n"},
        {"NUMBER_OF_ITERATIONS 12.7\n", runError + "NUMBER_OF_ITERATIONS\n"},
        {"BONDS_WEIGHT 1e999\n",
         "Error in conversion to double variable BONDS_WEIGHT configuration file for  BONDS_WEIGHT\n"},
        {"FINAL_TEMP FINAL_TEMP 0.5\n", runError + "FINAL_TEMP\n"},
        {"TRA_WRITE_IN_EVERY_N_ITERATIONS .\n", runError + "TRA_WRITE_IN_EVERY_N_ITERATIONS\n"},
        {"the SECOND_STRC_RESTRAINTS_WEIGHT is given below\nSECOND_STRC_RESTRAINTS_WEIGHT 2\n",
         "Error in conversion to double variable SECOND_STRC_RESTRAINTS_WEIGHT configuration file for  "
         "SECOND_STRC_RESTRAINTS_WEIGHT\n"},
    };
    for (const OverrideCase& c : overrideCases)
        cases.push_back({std::string(c.key) + " x1\n", std::string(c.errorText) + c.key + "\n"});

    // EXPECT_EXIT runs the read in a child process, so run and param stay unchanged here. Only the
    // end of stderr is matched because warnings may come first, as for the unknown word "the" in
    // the last listed case.
    for (const ErrorCase& c : cases)
        EXPECT_EXIT(read(c.text), ::testing::ExitedWithCode(1), ::testing::EndsWith(c.message)) << c.text;
}

TEST_F(ConfigFileTest, UnopenableFileEndsTheProgram)
{
    // On Linux a directory can be opened for reading and only the read itself fails, so this case
    // differs from the missing file, yet has to give the same message.
    ASSERT_EQ(mkdir("folder", 0755), 0);
    for (const char* name : {"missing.conf", "folder"})
        EXPECT_EXIT(readConfigFile(name, run, &param), ::testing::ExitedWithCode(1),
                    ::testing::Eq("Error in opening file " + std::string(name) + "\n"));
}

}  // namespace

TEST_F(ConfigFileTest, PredictedPairsAreNamedByAWord)
{
    const struct {
        const char* text;
        PredictedPairs kind;
    } cases[] = {
        {"PREDICT_SECONDARY_STRUCTURE CENTROID\n", PredictedPairs::Centroid},
        {"PREDICT_SECONDARY_STRUCTURE MINIMUM_FREE_ENERGY INIT_TEMP 0.8\n", PredictedPairs::MinimumFreeEnergy},
        {"PREDICT_SECONDARY_STRUCTURE CENTROID\nPREDICT_SECONDARY_STRUCTURE NONE\n", PredictedPairs::None},
    };
    for (const auto& c : cases) {
        // Without the reset, a row whose word was not stored could pass on the value left by the
        // row before.
        param = InputParam();
        read(c.text);
        EXPECT_EQ(param.predictedPairs, c.kind) << c.text;
    }
    // The words are matched by case, and a key at the end of the file is an error rather than a
    // request for the default.
    for (const char* text : {"PREDICT_SECONDARY_STRUCTURE centroid\n", "PREDICT_SECONDARY_STRUCTURE\n"})
        EXPECT_EXIT(read(text), ::testing::ExitedWithCode(1),
                    ::testing::HasSubstr("PREDICT_SECONDARY_STRUCTURE has to be followed by CENTROID, "
                                         "MINIMUM_FREE_ENERGY or NONE"))
            << text;
}

TEST_F(ConfigFileTest, InitialStructureIsNamedByAWord)
{
    // ASSEMBLED is also the beginning of ASSEMBLED_ALSO_FROM_PREDICTION, so the first two rows
    // together show that the whole word is compared. In the third row the later CIRCLE replaces
    // ASSEMBLED.
    const struct {
        const char* text;
        InitialStructure start;
    } cases[] = {
        {"INITIAL_STRUCTURE ASSEMBLED INIT_TEMP 0.8\n", InitialStructure::Assembled},
        {"INITIAL_STRUCTURE ASSEMBLED_ALSO_FROM_PREDICTION\n", InitialStructure::AssembledAlsoFromPrediction},
        {"INITIAL_STRUCTURE ASSEMBLED\nINITIAL_STRUCTURE CIRCLE\n", InitialStructure::Circle},
    };
    for (const auto& c : cases) {
        param = InputParam();
        read(c.text);
        EXPECT_EQ(param.initialStructure, c.start) << c.text;
    }
    for (const char* text : {"INITIAL_STRUCTURE assembled\n", "INITIAL_STRUCTURE\n"})
        EXPECT_EXIT(read(text), ::testing::ExitedWithCode(1),
                    ::testing::HasSubstr("INITIAL_STRUCTURE has to be followed by CIRCLE, ASSEMBLED or "
                                         "ASSEMBLED_ALSO_FROM_PREDICTION"))
            << text;
}
