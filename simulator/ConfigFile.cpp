/*
 * Turns a configuration file into run settings and energy and move overrides. The whole file is
 * first split into a list of words with their line numbers, and a cursor then moves through that
 * list once, from front to back. The loop in readConfigFile offers each word to four readers in
 * turn; the one that knows the key also takes the value behind it, so the cursor stands on the
 * next key afterwards. Words that no reader claims are skipped, while a missing or unusable value
 * ends the reading through fatal.
 */
#include "ConfigFile.h"

#include "TemperatureLadder.h"

#include "files/InputFile.h"
#include "geometry/Fatal.h"
#include "geometry/NumberText.h"
#include "geometry/WholeLineReader.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The test is exact: 1.0 leaves the override empty, whereas 0.999, 0.0 and negative values are
// stored.
bool acceptsWeight(double value) { return value != 1.0; }
// Zero counts as a given value here, so an override of 0.0 is stored and differs from one left
// empty.
bool acceptsNonNegative(double value) { return value >= 0.0; }

// A key that fills one optional override of InputParam.
struct OverrideKey {
    const char* key;
    // Pointer to member: a row names the field it fills, and readOverride applies it to the record
    // at hand.
    std::optional<double> InputParam::*field;
    bool (*accepts)(double);
    const char* errorText;
};

// One row is all a further optional override needs. Keys have to be unique, because readOverride
// stops at the first row that matches and would never reach a second one.
const OverrideKey overrideKeys[] = {
    {"BONDS_WEIGHT", &InputParam::bondsWeight, acceptsWeight,
     "Error in conversion to double variable BONDS_WEIGHT configuration file for  "},
    {"ANGLES_WEIGHT", &InputParam::anglesWeight, acceptsWeight,
     "Error in conversion to double variable ANGLES_WEIGHT configuration file for  "},
    {"TORS_ANGLES_WEIGHT", &InputParam::torsAnglesWeight, acceptsWeight,
     "Error in conversion to double variable TORS_ANGLES_WEIGTH configuration file for  "},
    {"ETA_THETA_WEIGHT", &InputParam::etaThetaWeight, acceptsWeight,
     "Error in conversion to double variable ETA_THETA_WEIGTH configuration file for  "},
    {"LIMITING_SPHERE_RADIUS", &InputParam::limitingSphereRadiusOverride, acceptsWeight,
     "Error in conversion to double variable LIMITING_SPHERE_RADIUS configuration file for  "},
    {"LIMITING_SPHERE_WEIGHT", &InputParam::limitingSphereWeightOverride, acceptsWeight,
     "Error in conversion to double variable LIMITING_SPHERE_WEIGHT configuration file for  "},
    {"SECOND_STRC_RESTRAINTS_WEIGHT", &InputParam::secondStrcRestraintsWeight, acceptsWeight,
     "Error in conversion to double variable SECOND_STRC_RESTRAINTS_WEIGHT configuration file for  "},
    {"HELIX_SHAPE_RESTRAINTS_WEIGHT", &InputParam::helixShapeRestraintsWeight, acceptsNonNegative,
     "Error in conversion to double variable HELIX_SHAPE_RESTRAINTS_WEIGHT configuration file for  "},
    {"COAXIAL_STACKING_WEIGHT", &InputParam::coaxialStackingWeight, acceptsNonNegative,
     "Error in conversion to double variable COAXIAL_STACKING_WEIGHT configuration file for  "},
    {"LOOP_SHAPE_RESTRAINTS_WEIGHT", &InputParam::loopShapeRestraintsWeight, acceptsNonNegative,
     "Error in conversion to double variable LOOP_SHAPE_RESTRAINTS_WEIGHT configuration file for  "},
    {"FRACTION_OF_ONE_ATOM_MOVES", &InputParam::fractionOfOneAtomMovesOverride, acceptsNonNegative,
     "Error in conversion to double variable FRACTION_OF_ONE_ATOM_MOVES configuration file for  "},
    {"FRACTION_OF_TWO_ATOMS_MOVES", &InputParam::fractionOfTwoAtomsMovesOverride, acceptsNonNegative,
     "Error in conversion to double variable FRACTION_OF_TWO_ATOMS_MOVES configuration file for  "},
    {"FRACTION_OF_NITROGEN_ATOM_MOVES", &InputParam::fractionOfNitrogenAtomMovesOverride, acceptsNonNegative,
     "Error in conversion to double variable FRACTION_OF_NITROGEN_ATOM_MOVES configuration file for  "},
    {"FRACTION_OF_FRAGMENT_MOVES", &InputParam::fractionOfFragmentMovesOverride, acceptsNonNegative,
     "Error in conversion to double variable FRACTION_OF_FRAGMENT_MOVES configuration file for  "},
    {"FRACTION_OF_ROTATE_END_MOVES", &InputParam::fractionOfRotateEndMovesOverride, acceptsNonNegative,
     "Error in conversion to double variable FRACTION_OF_ROTATE_END_MOVES configuration file for  "},
    {"FRACTION_OF_PAIR_MOVES", &InputParam::fractionOfPairPivotMovesOverride, acceptsNonNegative,
     "Error in conversion to double variable FRACTION_OF_PAIR_MOVES configuration file for  "},
    {"FRACTION_OF_CRANKSHAFT_MOVES", &InputParam::fractionOfCrankshaftMovesOverride, acceptsNonNegative,
     "Error in conversion to double variable FRACTION_OF_CRANKSHAFT_MOVES configuration file for  "},
};

// takeValue appends the key directly to this text, hence the blanks at its end.
const char* const runFieldErrorText = "Error in reading configuration file for  ";

struct ConfigWord {
    std::string text;
    int line;
};

// The words of the file in order, each with its line number.
class ConfigWords {
public:
    explicit ConfigWords(const char* fileName)
    {
        const InputFile file(fileName);
        if (!file.isOpen())
            fatal("Error in opening file %s\n", fileName);
        // Lines are read only to number the words; a value may therefore stand on a later line
        // than its key. Empty lines count too.
        std::string line;
        for (int lineNumber = 1; readWholeLine(file.stream(), line); ++lineNumber)
            for (std::string& word : wordsOf(line.c_str()))
                words.push_back({std::move(word), lineNumber});
        // The loop also ends when reading fails, so the stream's error flag is checked to keep a
        // partly read file from passing as a complete one.
        if (std::ferror(file.stream()))
            fatal("Error in opening file %s\n", fileName);
    }

    bool atEnd() const { return next == words.size(); }
    // Has no bounds check: callers ask atEnd first. The reference stays valid while further words
    // are taken, since the list does not change after construction.
    const ConfigWord& take() { return words[next++]; }

    // The value that follows key: the whole next word must be a number of the
    // type (a finite double, or an int of 32 bits).
    template <typename Value>
    Value takeValue(const std::string& key, const char* errorText)
    {
        Value value{};
        // The order matters: atEnd guards take, so a key that is the last word of the file ends in
        // the message instead of a read past the list. A key followed by another key, as in
        // INIT_TEMP FINAL_TEMP, fails too, because the second word is no number.
        if (atEnd() || !readNumber(take().text, value))
            fatal("%s%s\n", errorText, key.c_str());
        return value;
    }

private:
    std::vector<ConfigWord> words;
    size_t next = 0;
};

void readLadderKind(ConfigWords& in, RunSettings& run)
{
    const std::string kind = in.atEnd() ? std::string() : in.take().text;
    if (!ladderKindFromWord(kind, run.ladder))
        fatal("TEMPERATURE_LADDER has to be followed by LINEAR, GEOMETRIC or LENGTH, now is: %s\n", kind.c_str());
    // Reached only with a recognised word, so the flag records that the file itself chose the
    // ladder.
    run.ladderGiven = true;
}

// A key followed by one of the named words, which sets target; any other
// word ends the program with a message that lists the names.
template <typename T>
bool readNamedWord(ConfigWords& in, const std::string& word, const char* key,
                   const std::vector<std::pair<const char*, T>>& names, T& target)
{
    // Nothing has been taken from the list at this point, so the next reader can still try the
    // same word.
    if (word != key)
        return false;
    // At the end of the file kind stays empty, matches none of the callers' names and leads to the
    // message below.
    const std::string kind = in.atEnd() ? std::string() : in.take().text;
    for (const auto& [name, value] : names)
        if (kind == name) {
            target = value;
            return true;
        }
    // Joins the names for the message: the first gets no separator, the last gets " or ", those
    // between get a comma. Three names give "CENTROID, MINIMUM_FREE_ENERGY or NONE".
    std::string list;
    for (size_t k = 0; k < names.size(); ++k)
        list += std::string(k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k].first;
    fatal("%s has to be followed by %s, now is: %s\n", key, list.c_str(), kind.c_str());
}

bool readPredictedPairs(ConfigWords& in, const std::string& word, InputParam& param)
{
    return readNamedWord<PredictedPairs>(in, word, "PREDICT_SECONDARY_STRUCTURE",
                                         {{"CENTROID", PredictedPairs::Centroid},
                                          {"MINIMUM_FREE_ENERGY", PredictedPairs::MinimumFreeEnergy},
                                          {"NONE", PredictedPairs::None}},
                                         param.predictedPairs);
}

bool readInitialStructure(ConfigWords& in, const std::string& word, InputParam& param)
{
    return readNamedWord<InitialStructure>(
        in, word, "INITIAL_STRUCTURE",
        {{"CIRCLE", InitialStructure::Circle},
         {"ASSEMBLED", InitialStructure::Assembled},
         {"ASSEMBLED_ALSO_FROM_PREDICTION", InitialStructure::AssembledAlsoFromPrediction}},
        param.initialStructure);
}

// Each match assigns without a condition, which is why a repeated key overwrites the earlier
// value.
bool readRunField(ConfigWords& in, const std::string& word, RunSettings& run)
{
    if (word == "NUMBER_OF_ITERATIONS")
        run.numberOfIterations = in.takeValue<int>(word, runFieldErrorText);
    else if (word == "INIT_TEMP")
        run.initTemp = in.takeValue<double>(word, runFieldErrorText);
    else if (word == "FINAL_TEMP")
        run.finalTemp = in.takeValue<double>(word, runFieldErrorText);
    else if (word == "TRA_WRITE_IN_EVERY_N_ITERATIONS")
        run.traWriteInEveryNIterations = in.takeValue<int>(word, runFieldErrorText);
    else if (word == "EXCHANGE_IN_EVERY_N_ITERATIONS")
        run.exchangeInEveryNIterations = in.takeValue<int>(word, runFieldErrorText);
    else if (word == "NUMBER_OF_REPLICAS")
        run.numberOfReplicas = in.takeValue<int>(word, runFieldErrorText);
    else if (word == "LADDER_SPACING")
        run.ladderSpacing = in.takeValue<double>(word, runFieldErrorText);
    else if (word == "TEMPERATURE_LADDER")
        readLadderKind(in, run);
    else
        return false;
    return true;
}

bool readOverride(ConfigWords& in, const std::string& word, InputParam& param)
{
    for (const OverrideKey& entry : overrideKeys) {
        if (word != entry.key)
            continue;
        // The value is taken and checked before it is known whether it will be used, so even an
        // ignored repeat must be a readable number and never remains in the list as a stray word.
        const double value = in.takeValue<double>(word, entry.errorText);
        std::optional<double>& field = param.*entry.field;
        // With BONDS_WEIGHT given as 1.0, then 0.5, then 0.8, the first is not accepted, the
        // second fills the field and the third finds it filled: 0.5 stays. A field already set by
        // the caller is kept in the same way.
        if (!field && entry.accepts(value))
            field = value;
        // True means the key was recognised, not that its value was stored; otherwise an ignored
        // value would cause an unknown key warning.
        return true;
    }
    return false;
}

bool isNumber(const std::string& word)
{
    double value = 0.0;
    return readNumber(word, value);
}

}  // namespace

// param must point to a record, as it is dereferenced for the first word that is no run key.
// Fields are written while reading, so values ahead of a refused one are already in place.
void readConfigFile(const char* fileName, RunSettings& run, InputParam* param)
{
    ConfigWords words(fileName);
    while (!words.atEnd()) {
        const ConfigWord& word = words.take();
        if (readRunField(words, word.text, run) || readOverride(words, word.text, *param) ||
            readPredictedPairs(words, word.text, *param) || readInitialStructure(words, word.text, *param))
            continue;
        // A number here is the value of a word already reported.
        if (!isNumber(word.text))
            std::fprintf(stderr, "warning: unknown key %s in line %d of configuration file %s is ignored\n",
                         word.text.c_str(), word.line, fileName);
    }
}
