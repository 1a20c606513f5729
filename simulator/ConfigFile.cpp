#include "ConfigFile.h"

#include "TemperatureLadder.h"

#include "geometry/Fatal.h"

#include <fstream>
#include <optional>
#include <string>

namespace {

bool acceptsWeight(double value) { return value != 1.0; }
bool acceptsFraction(double value) { return value >= 0.0; }

// A key that fills one optional override of InputParam.
struct OverrideKey {
    const char* key;
    std::optional<double> InputParam::*field;
    bool (*accepts)(double);
    const char* errorText;
};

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
    {"FRACTION_OF_ONE_ATOM_MOVES", &InputParam::fractionOfOneAtomMovesOverride, acceptsFraction,
     "Error in conversion to double variable FRACTION_OF_ONE_ATOM_MOVES configuration file for  "},
    {"FRACTION_OF_TWO_ATOMS_MOVES", &InputParam::fractionOfTwoAtomsMovesOverride, acceptsFraction,
     "Error in conversion to double variable FRACTION_OF_TWO_ATOMS_MOVES configuration file for  "},
    {"FRACTION_OF_NITROGEN_ATOM_MOVES", &InputParam::fractionOfNitrogenAtomMovesOverride, acceptsFraction,
     "Error in conversion to double variable FRACTION_OF_NITROGEN_ATOM_MOVES configuration file for  "},
    {"FRACTION_OF_FRAGMENT_MOVES", &InputParam::fractionOfFragmentMovesOverride, acceptsFraction,
     "Error in conversion to double variable FRACTION_OF_FRAGMENT_MOVES configuration file for  "},
    {"FRACTION_OF_ROTATE_END_MOVES", &InputParam::fractionOfRotateEndMovesOverride, acceptsFraction,
     "Error in conversion to double variable FRACTION_OF_ROTATE_END_MOVES configuration file for  "},
    {"FRACTION_OF_PAIR_MOVES", &InputParam::fractionOfPairPivotMovesOverride, acceptsFraction,
     "Error in conversion to double variable FRACTION_OF_PAIR_MOVES configuration file for  "},
    {"FRACTION_OF_CRANKSHAFT_MOVES", &InputParam::fractionOfCrankshaftMovesOverride, acceptsFraction,
     "Error in conversion to double variable FRACTION_OF_CRANKSHAFT_MOVES configuration file for  "},
};

const char* const runFieldErrorText = "Error in reading configuration file for  ";

// Reads the value that follows key: the longest number at the start of the
// next word (the rest of that word is read later as a word of its own).
template <typename Value>
Value readValue(std::istream& in, const std::string& key, const char* errorText)
{
    Value value{};
    if (!(in >> value))
        fatal("%s%s\n", errorText, key.c_str());
    return value;
}

void readLadderKind(std::istream& in, RunSettings& run)
{
    std::string kind;
    if (!(in >> kind) || !ladderKindFromWord(kind, run.ladder))
        fatal("TEMPERATURE_LADDER has to be followed by LINEAR, GEOMETRIC or LENGTH, now is: %s\n", kind.c_str());
    run.ladderGiven = true;
}

bool readRunField(std::istream& in, const std::string& word, RunSettings& run)
{
    if (word == "NUMBER_OF_ITERATIONS")
        run.numberOfIterations = readValue<int>(in, word, runFieldErrorText);
    else if (word == "INIT_TEMP")
        run.initTemp = readValue<double>(in, word, runFieldErrorText);
    else if (word == "FINAL_TEMP")
        run.finalTemp = readValue<double>(in, word, runFieldErrorText);
    else if (word == "TRA_WRITE_IN_EVERY_N_ITERATIONS")
        run.traWriteInEveryNIterations = readValue<int>(in, word, runFieldErrorText);
    else if (word == "NUMBER_OF_REPLICAS")
        run.numberOfReplicas = readValue<int>(in, word, runFieldErrorText);
    else if (word == "LADDER_SPACING")
        run.ladderSpacing = readValue<double>(in, word, runFieldErrorText);
    else if (word == "TEMPERATURE_LADDER")
        readLadderKind(in, run);
    else
        return false;
    return true;
}

void readOverride(std::istream& in, const std::string& word, InputParam& param)
{
    for (const OverrideKey& entry : overrideKeys) {
        if (word != entry.key)
            continue;
        const double value = readValue<double>(in, word, entry.errorText);
        std::optional<double>& field = param.*entry.field;
        if (!field && entry.accepts(value))
            field = value;
        return;
    }
}

}  // namespace

void readConfigFile(const char* fileName, RunSettings& run, InputParam* param)
{
    std::ifstream file(fileName);
    if (!file.is_open())
        fatal("Error in opening file %s\n", fileName);
    std::string word;
    while (file >> word) {
        if (!readRunField(file, word, run))
            readOverride(file, word, *param);
    }
    // A read error (a directory opens, then cannot be read) is not the end of
    // the file.
    if (file.bad())
        fatal("Error in opening file %s\n", fileName);
}
