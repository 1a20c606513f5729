/*
 * Maps the text names of a parameter file to the fields of the parameter structure. The reader
 * cuts each line into a name and a value, checks the value where the name stands for a count, and
 * stores it through the name table. Fields that the file does not mention keep the values they
 * had, and the first bad line ends the program.
 */
#include "DerivationParameters.h"

#include "files/InputFile.h"
#include "geometry/Fatal.h"
#include "geometry/NumberText.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Pairs a name with a pointer to member, so one table serves every DerivationParameters object. It
// can only point at double fields, which is why counts are held as doubles too.
struct NamedParameter {
    const char* name;
    double DerivationParameters::*field;
};

// A field can be set by name only if it has an entry here. The lookup takes the first match, so
// names must be unique.
const NamedParameter parameterTable[] = {
    {"bond_bin_width", &DerivationParameters::bondBinWidth},
    {"angle_bin_width", &DerivationParameters::angleBinWidth},
    {"margin_bins", &DerivationParameters::marginBins},
    {"smoothing_1d", &DerivationParameters::smoothing1D},
    {"pseudo_count_1d", &DerivationParameters::pseudoCount1D},
    {"reliable_count_1d", &DerivationParameters::reliableCount1D},
    {"edge_slope_bond", &DerivationParameters::edgeSlopeBond},
    {"edge_slope_angle", &DerivationParameters::edgeSlopeAngle},
    {"eta_theta_bins", &DerivationParameters::etaThetaBins},
    {"smoothing_2d", &DerivationParameters::smoothing2D},
    {"pseudo_count_2d", &DerivationParameters::pseudoCount2D},
    {"cap_eta_theta", &DerivationParameters::capEtaTheta},
    {"base_base_bins", &DerivationParameters::baseBaseBins},
    {"base_base_bin_width", &DerivationParameters::baseBaseBinWidth},
    {"smoothing_base_base", &DerivationParameters::smoothingBaseBase},
    {"pseudo_count_base_base", &DerivationParameters::pseudoCountBaseBase},
    {"cap_base_base", &DerivationParameters::capBaseBase},
    {"base_base_neighbour_weight", &DerivationParameters::baseBaseNeighbourWeight},
    {"refinement_weight", &DerivationParameters::refinementWeight},
    {"refinement_by_type", &DerivationParameters::refinementByType},
    {"base_backbone_bins", &DerivationParameters::baseBackboneBins},
    {"base_backbone_bin_width", &DerivationParameters::baseBackboneBinWidth},
    {"smoothing_base_backbone", &DerivationParameters::smoothingBaseBackbone},
    {"pseudo_count_base_backbone", &DerivationParameters::pseudoCountBaseBackbone},
    {"cap_base_backbone", &DerivationParameters::capBaseBackbone},
    {"exvol_bins", &DerivationParameters::exVolBins},
    {"exvol_bin_width", &DerivationParameters::exVolBinWidth},
    {"smoothing_exvol", &DerivationParameters::smoothingExVol},
    {"exvol_depletion", &DerivationParameters::exVolDepletion},
    {"exvol_contact", &DerivationParameters::exVolContact},
    {"exvol_penalty", &DerivationParameters::exVolPenalty},
    {"hbond_max", &DerivationParameters::hBondMax},
    {"pair_c1c1_min", &DerivationParameters::pairC1C1Min},
    {"pair_c1c1_max", &DerivationParameters::pairC1C1Max},
    {"pair_normals_max", &DerivationParameters::pairNormalsMax},
    {"ellipsoid_regularization", &DerivationParameters::ellipsoidRegularization},
    {"ellipsoid_inner_cutoff", &DerivationParameters::ellipsoidInnerCutOff},
    {"pseudo_count_helix", &DerivationParameters::pseudoCountHelix},
    {"cap_helix", &DerivationParameters::capHelix},
    {"helix_stack_inner_cutoff", &DerivationParameters::helixStackInnerCutOff},
    {"conformers_fill_nearest", &DerivationParameters::conformersFillNearest},
    {"weight_bonds", &DerivationParameters::weightBonds},
    {"weight_angles", &DerivationParameters::weightAngles},
    {"weight_eta_theta", &DerivationParameters::weightEtaTheta},
    {"scale_base_base", &DerivationParameters::scaleBaseBase},
    {"scale_base_C4", &DerivationParameters::scaleBaseC4},
    {"scale_base_P", &DerivationParameters::scaleBaseP},
    {"scale_exvol", &DerivationParameters::scaleExVol},
    {"weight_helix", &DerivationParameters::weightHelix},
};

// Buffer size for one line: up to 254 characters, the newline and the terminating zero.
constexpr int LINE_SIZE = 256;

// Parameters that count bins or conformers: whole numbers of at least 1.
const char* const countParameters[] = {"eta_theta_bins", "base_base_bins", "base_backbone_bins", "exvol_bins",
                                       "conformers_fill_nearest"};

// The names are compared as text with those in the file, so a count renamed in parameterTable must
// be renamed in countParameters too, or its check silently stops applying.
bool isCountParameter(const char* name)
{
    for (const char* countName : countParameters)
        if (std::strcmp(countName, name) == 0)
            return true;
    return false;
}

}  // namespace

// Writes the value without a range check; the whole-number rule for counts is applied in readFile
// before it calls this. An unknown name leaves the object unchanged.
bool DerivationParameters::set(const char* name, double value)
{
    for (const NamedParameter& parameter : parameterTable) {
        if (std::strcmp(parameter.name, name) == 0) {
            this->*parameter.field = value;
            return true;
        }
    }
    return false;
}

void DerivationParameters::readFile(const char* path)
{
    const InputFile input(path);
    if (!input.isOpen())
        fatal("cannot open parameter file %s\n", path);
    FILE* file = input.stream();
    char line[LINE_SIZE];
    int lineNumber = 0;
    while (std::fgets(line, sizeof(line), file)) {
        ++lineNumber;
        // A full buffer without a newline means that the line goes on. A last line without a
        // newline is still accepted, because fgets has then met the end of the file.
        if (!std::strchr(line, '\n') && !std::feof(file))
            fatal("line %d of parameter file %s is longer than %d characters\n", lineNumber, path, LINE_SIZE - 2);
        // The comment is cut off after the length check, so a long comment counts towards the
        // limit. A line holding only a comment leaves no words and is skipped below.
        if (char* comment = std::strchr(line, '#'))
            *comment = '\0';
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty())
            continue;
        double value = 0.0;
        if (words.size() != 2 || !readNumber(words[1], value))
            fatal("line %d of parameter file %s should be: name value\n", lineNumber, path);
        const char* name = words[0].c_str();
        // The upper bound is tested before the cast, since converting a double beyond the range of
        // int is undefined. A value of 36 passes, while 36.5 becomes 36 in the cast, differs and
        // is refused.
        if (isCountParameter(name) && (value < 1.0 || value > INT_MAX || value != static_cast<int>(value)))
            fatal("parameter %s in line %d of parameter file %s should be a whole number of at least 1\n", name,
                  lineNumber, path);
        // Each line is stored at once, so when a name occurs twice the later line wins.
        if (!set(name, value))
            fatal("unknown parameter %s in line %d of parameter file %s\n", name, lineNumber, path);
    }
    // The loop ends alike at the end of the file and on a read error, as fgets returns null for
    // both.
    input.checkReadToEnd();
}
