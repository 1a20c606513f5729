#include "TablesDerivation.h"

#include "CanonicalPartners.h"
#include "TableFileWriter.h"
#include "Table1D.h"
#include "geometry/Arccos.h"
#include "geometry/Fatal.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ellipsoid groups need at least this many pairs.
constexpr int MIN_PAIRS_FOR_ELLIPSOID = 3;

// A pattern with a single %c uses own alone; printf ignores the surplus argument. The result is
// cut at 31 characters, which the patterns used here stay below.
std::string tableFileName(const char* pattern, int own, int partner = 0)
{
    char name[32];
    std::snprintf(name, sizeof(name), pattern, v_baseType2fastaName[own], v_baseType2fastaName[partner]);
    return name;
}

// what completes the message "no ... could be measured in the structures", so callers pass a noun
// phrase.
void requireSamples(size_t count, const char* what)
{
    if (count == 0)
        fatal("no %s could be measured in the structures\n", what);
}

void makeDirectory(const std::string& path)
{
    // A folder that exists already is accepted, along with whatever it contains.
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        fatal("cannot create the output folder %s\n", path.c_str());
}

std::vector<std::string> listDirectory(const std::string& path)
{
    // All names are gathered before the caller moves anything, so the folder does not change while
    // readdir walks through it.
    std::vector<std::string> names;
    DIR* folder = opendir(path.c_str());
    if (!folder)
        fatal("cannot read the folder %s\n", path.c_str());
    while (const dirent* entry = readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    closedir(folder);
    return names;
}

// Bonds and angles share the margins, smoothing and counts of the parameters and differ in the
// four values passed in. domainLow keeps its default of 0, since neither a length nor a flat angle
// can be negative.
Table1DSettings localGeometrySettings(const DerivationParameters& p, double binWidth, double domainHigh,
                                      double edgeSlope, double weight)
{
    Table1DSettings settings;
    settings.binWidth = binWidth;
    settings.domainHigh = domainHigh;
    settings.marginBins = p.marginBins;
    settings.smoothingBins = p.smoothing1D;
    settings.pseudoCount = p.pseudoCount1D;
    settings.reliableCount = p.reliableCount1D;
    settings.edgeSlope = edgeSlope;
    settings.weight = weight;
    return settings;
}

// The arc-cosine table the programs will load; torsions computed here use it.
void installArccos(const std::vector<double>& values) { std::copy(values.begin(), values.end(), arccosValues); }

}  // namespace

TablesDerivation::TablesDerivation(const DerivationParameters& p)
    : parameters(p), nucleotideStatistics(DerivationParameters::count(p.etaThetaBins)), pairStatistics(p),
      refinement(p), pairDetector(p.hBondMax, p.pairC1C1Min, p.pairC1C1Max, p.pairNormalsMax)
{
}

// The tables are written into a folder of their own beside the output
// folder, made once every structure was read, and moved into the output
// folder only when every table is complete: a derivation that fails leaves
// the output folder as it was (and a write that fails, the folder of its own
// with the tables written so far).
void TablesDerivation::run(const TrainingSet& set, const std::string& directory)
{
    const std::vector<double> arccosTable = arccosTableValues();
    installArccos(arccosTable);
    excludedStructures = static_cast<int>(set.excluded.size());
    readStructures(set);

    outputDir = directory + ".partial-" + std::to_string(static_cast<long>(getpid()));
    makeDirectory(outputDir);
    writeArccos(pathOf("arccos"), arccosTable);
    writeLocalGeometryTables();
    writePairTables();
    fitAndWriteEllipsoids();
    fitAndWriteHelixSteps();
    writeConformerLibraries();
    writeFragmentLibrary();
    publishTables(directory);
}

// This only gathers the data; writePairTables applies it to the base-base energies. A call after
// run therefore changes no table already written.
void TablesDerivation::refineWith(const TrainingSet& natives, const TrainingSet& simulated)
{
    refinement.collect(natives, simulated);
}

void TablesDerivation::publishTables(const std::string& directory)
{
    // This succeeds when the output folder does not exist or is empty, and then all tables appear
    // in one step. With a filled folder rename fails, and the files are moved one by one below.
    if (rename(outputDir.c_str(), directory.c_str()) == 0) {
        outputDir = directory;
        return;
    }
    makeDirectory(directory);
    // A table of the same name is replaced, while other files in the output folder stay. A failure
    // halfway leaves the tables moved so far in the output folder and the rest in the partial one.
    for (const std::string& name : listDirectory(outputDir))
        if (rename((outputDir + "/" + name).c_str(), (directory + "/" + name).c_str()) != 0)
            fatal("cannot move the table %s into the output folder %s: %s\n", name.c_str(), directory.c_str(),
                  std::strerror(errno));
    // rmdir removes only an empty folder, which this one is once every table has been moved.
    rmdir(outputDir.c_str());
    outputDir = directory;
}

void TablesDerivation::readStructures(const TrainingSet& set)
{
    for (const std::string& file : set.files) {
        TrainingStructure structure(file);
        nucleotideStatistics.collect(structure);
        pairStatistics.collect(structure);
        const std::vector<int> partner = detectCanonicalPartners(structure, pairDetector);
        helixSteps.collect(structure, partner);
        loopFragments.collect(structure, partner, file.substr(file.find_last_of('/') + 1));
        ++structures;
        residues += structure.numberOfResidues();
        usableResidues += structure.numberOfUsable();
    }
    if (usableResidues == 0)
        fatal("no usable residue in the %d structures read\n", structures);
}

void TablesDerivation::writeLocalGeometryTables() const
{
    const DerivationParameters& p = parameters;
    const NucleotideStatistics& s = nucleotideStatistics;
    // A default-made Table1DSettings supplies the practically unlimited upper end for bond
    // lengths; angles end at PI instead.
    const Table1DSettings bond =
        localGeometrySettings(p, p.bondBinWidth, Table1DSettings().domainHigh, p.edgeSlopeBond, p.weightBonds);
    const Table1DSettings angle = localGeometrySettings(p, p.angleBinWidth, PI, p.edgeSlopeAngle, p.weightAngles);
    // deriveTable1D reads the smallest and largest sample and cannot work on an empty list. The
    // angles need no check of their own: collectBonded adds to both angle lists whenever it adds
    // to bondsCP, so they are empty exactly when it is.
    requireSamples(s.bondsPC.size(), "P-C4' bond");
    requireSamples(s.bondsCP.size(), "C4'-P bond");
    writeHistogram1D(pathOf("dist_PC.data.new_hist"), deriveTable1D(s.bondsPC, bond));
    writeHistogram1D(pathOf("dist_CP.data.new_hist"), deriveTable1D(s.bondsCP, bond));
    writeHistogram1D(pathOf("angle_PCP.data.new_hist"), deriveTable1D(s.anglesPCP, angle));
    writeHistogram1D(pathOf("angle_CPC.data.new_hist"), deriveTable1D(s.anglesCPC, angle));
    writeHistogram2D(pathOf("eta_theta.data.new_hist"), s.etaTheta.numberOfBins(),
                     s.etaTheta.energies(p.smoothing2D, p.pseudoCount2D, p.capEtaTheta, p.weightEtaTheta));
}

// The heavy atoms of the ideal base of that type, in its pairing frame.
std::vector<Point3D> TablesDerivation::baseBody(int baseType) const
{
    const NucleotideStatistics& s = nucleotideStatistics;
    requireSamples(s.idealBases.numberOfBases(baseType), "complete base of every base type");
    // idealBase returns a temporary conformer; returning by value copies the points while it still
    // exists, where a reference could be left dangling.
    return *s.idealBases.idealBase(baseType).getPointsPtr();
}

void TablesDerivation::writePairTables() const
{
    const DerivationParameters& p = parameters;
    const PairStatistics& s = pairStatistics;
    // The list grows in the order of writing: base-base tables, then C4' and P for each base type,
    // then the excluded volume. It is written after the loops, when every entry is in.
    std::vector<ListedTable> list;
    for (int own = 0; own < N_BASE_TYPES; ++own) {
        for (int partner = 0; partner < N_BASE_TYPES; ++partner) {
            const PointTable3D& table = s.baseBase(own, partner);
            const std::string name = tableFileName("%c%c3.hist", own, partner);
            std::vector<double> energies = table.energies(p.smoothingBaseBase, p.pseudoCountBaseBase, p.capBaseBase);
            // The refinement changes the energies in place, after energies() has limited them to
            // the cap; no cap is applied again here before writing.
            refinement.apply(energies, own, partner);
            writeHistogram3D(pathOf(name.c_str()), table.grid(), energies, 0.0);
            // The scale goes into the list alone; the energies in the table file are unscaled.
            list.push_back({name, p.scaleBaseBase});
        }
    }
    for (int own = 0; own < N_BASE_TYPES; ++own) {
        const std::string c4Name = tableFileName("%c-C4_3.hist", own);
        const std::string pName = tableFileName("%c-P_3.hist", own);
        // Both tables take the same settings and differ in name and scale. The pointers refer to
        // tables inside pairStatistics, so none is copied.
        for (const auto& [name, table] : {std::make_pair(c4Name, &s.baseC4(own)), std::make_pair(pName, &s.baseP(own))})
            writeHistogram3D(pathOf(name.c_str()), table->grid(),
                             table->energies(p.smoothingBaseBackbone, p.pseudoCountBaseBackbone, p.capBaseBackbone),
                             0.0);
        list.push_back({c4Name, p.scaleBaseC4});
        list.push_back({pName, p.scaleBaseP});
    }
    for (int own = 0; own < N_BASE_TYPES; ++own) {
        const std::string name = tableFileName("%c_3_exvol.hist", own);
        const PointTable3D& table = s.exVol(own);
        // These are penalties for empty places rather than energies from a logarithm, so exVol
        // takes no pseudo-count or cap. baseBody supplies the atoms around which a cell can be
        // penalised, and stops the run if no complete base of the type was seen.
        writeHistogram3D(pathOf(name.c_str()), table.grid(),
                         table.depletionPenalties(p.smoothingExVol, p.exVolDepletion, p.exVolPenalty, baseBody(own),
                                                  p.exVolContact),
                         0.0);
        list.push_back({name, p.scaleExVol});
    }
    writeHistogramList(pathOf("histograms3D_3.list"), list);
}

void TablesDerivation::fitAndWriteEllipsoids()
{
    // Each ordered combination gets an ellipsoid of its own, since the partner's place depends on
    // whose frame it is seen from.
    for (int own = 0; own < N_BASE_TYPES; ++own) {
        for (int partner = 0; partner < N_BASE_TYPES; ++partner) {
            if (!CanonicalPairDetector::isCanonicalCombination(own, partner))
                continue;
            std::vector<Point3D> points;
            for (const FacingPair& pair : pairStatistics.facingPairs()) {
                if (!pair.canonical)
                    continue;
                // A stored pair with typeA G and typeB C gives partnerOfA when own is G and
                // partner is C, and partnerOfB when own is C and partner is G. It thus serves both
                // ellipsoids, although it was recorded once.
                if (pair.typeA == own && pair.typeB == partner)
                    points.push_back(pair.partnerOfA);
                else if (pair.typeB == own && pair.typeA == partner)
                    points.push_back(pair.partnerOfB);
            }
            const std::string name = tableFileName("N_%c%c_N", own, partner);
            // Too few pairs give a warning, not a stop: with 2 pairs the ellipsoid is left out of
            // the file, and printContactTestRecovery later finds none of that name.
            if (static_cast<int>(points.size()) < MIN_PAIRS_FOR_ELLIPSOID) {
                std::fprintf(stderr, "warning: only %zu pairs for ellipsoid %s, none written\n", points.size(),
                             name.c_str());
                continue;
            }
            ellipsoids.push_back(
                fitEllipsoid(name, points, parameters.ellipsoidRegularization, parameters.ellipsoidInnerCutOff));
        }
    }
    writeEllipsoids(pathOf("ellipsoids_for_SS_3.data"), ellipsoids);
}

void TablesDerivation::fitAndWriteHelixSteps()
{
    const DerivationParameters& p = parameters;
    // The lobe is fitted from these points, so an empty set has to stop the run before the fit.
    requireSamples(helixSteps.stackPoints().size(), "stacked helix step");
    stackLobe = fitEllipsoid("STACK", helixSteps.stackPoints(), p.ellipsoidRegularization, p.helixStackInnerCutOff);
    std::vector<HelixStepRow> rows;
    // All steps are written, a step as well as its mirror; printSummary shows one of the two.
    for (int step = 0; step < HelixStepTable::STEPS; ++step)
        rows.push_back({HelixStepTable::stepName(step), helixSteps.energy(step, p.pseudoCountHelix, p.capHelix,
                                                                          p.weightHelix),
                        helixSteps.stacked(step), helixSteps.possible(step)});
    writeHelixSteps(pathOf("helix_steps.data"), stackLobe, rows);
}

void TablesDerivation::writeConformerLibraries() const
{
    const NucleotideStatistics& s = nucleotideStatistics;
    const int fill = DerivationParameters::count(parameters.conformersFillNearest);
    for (int type = 0; type < N_BASE_TYPES; ++type) {
        // Empty bins can be filled only from observed conformers, so at least one is needed for
        // each base type.
        requireSamples(s.baseConformers[type].numberOfObserved(), "base conformer of every base type");
        writeConformers(pathOf(tableFileName("%c_conformers", type).c_str()), s.baseConformers[type].complete(fill));
    }
    requireSamples(s.backboneConformers.numberOfObserved(), "backbone conformer");
    writeConformers(pathOf("backbone_conformers"), s.backboneConformers.complete(fill));
    for (int type = 0; type < N_BASE_TYPES; ++type) {
        // During run, baseBody has already made this check for every type while the pair tables
        // were written; here it keeps the method from relying on that order.
        requireSamples(s.idealBases.numberOfBases(type), "complete base of every base type");
        // The braces make a list of one conformer, so the file has the format of the conformer
        // libraries with a count of 1.
        writeConformers(pathOf(tableFileName("%c_baseCoords_selfLC", type).c_str()), {s.idealBases.idealBase(type)});
    }
}

void TablesDerivation::writeFragmentLibrary() const
{
    ::writeFragmentLibrary(pathOf("loop_fragments.data"), loopFragments.library(helixSteps));
}

void TablesDerivation::printSummary(FILE* file) const
{
    const NucleotideStatistics& n = nucleotideStatistics;
    const PairStatistics& p = pairStatistics;
    std::fprintf(file, "tables version: %s\n", TABLES_VERSION);
    std::fprintf(file, "structures read: %d (left out: %d)\n", structures, excludedStructures);
    std::fprintf(file, "residues: %d, usable: %d\n", residues, usableResidues);
    std::fprintf(file, "P-C4' bonds: %zu, C4'-P bonds: %zu, angles at C4': %zu, angles at P: %zu\n", n.bondsPC.size(),
                 n.bondsCP.size(), n.anglesPCP.size(), n.anglesCPC.size());
    std::fprintf(file, "eta-theta pairs: %ld\n", n.etaTheta.numberOfSamples());
    for (int type = 0; type < N_BASE_TYPES; ++type)
        std::fprintf(file, "%c conformers: %d observed, %d empty bins filled; ideal base from %d bases\n",
                     v_baseType2fastaName[type], n.baseConformers[type].numberOfObserved(),
                     n.baseConformers[type].numberOfEmptyBins(), n.idealBases.numberOfBases(type));
    std::fprintf(file, "backbone conformers: %d observed, %d empty bins filled\n",
                 n.backboneConformers.numberOfObserved(), n.backboneConformers.numberOfEmptyBins());
    for (int own = 0; own < N_BASE_TYPES; ++own) {
        std::fprintf(file, "base %c: partner middle points", v_baseType2fastaName[own]);
        for (int partner = 0; partner < N_BASE_TYPES; ++partner)
            std::fprintf(file, " %c %ld", v_baseType2fastaName[partner], p.baseBase(own, partner).numberOfPoints());
        std::fprintf(file, "; C4' %ld, P %ld; excluded-volume points %ld\n", p.baseC4(own).numberOfPoints(),
                     p.baseP(own).numberOfPoints(), p.exVol(own).numberOfPoints());
    }
    refinement.printSummary(file);
    for (const FittedEllipsoid& e : ellipsoids)
        std::fprintf(file, "ellipsoid %s: %d pairs, centre %.2f %.2f %.2f\n", e.name.c_str(), e.numberOfPoints,
                     e.centre.x, e.centre.y, e.centre.z);
    printContactTestRecovery(file);
    std::fprintf(file, "helix steps: %zu stacked neighbours, lobe centre %.2f %.2f %.2f\n",
                 helixSteps.stackPoints().size(), stackLobe.centre.x, stackLobe.centre.y, stackLobe.centre.z);
    for (int step = 0; step < HelixStepTable::STEPS; ++step)
        if (step <= HelixStepTable::mirror(step))
            std::fprintf(file, "helix step %s: %ld of %ld stacked, energy %.2f\n",
                         HelixStepTable::stepName(step).c_str(), helixSteps.stacked(step), helixSteps.possible(step),
                         helixSteps.energy(step, parameters.pseudoCountHelix, parameters.capHelix,
                                           parameters.weightHelix));
    std::fprintf(file, "loop fragments: %d (hairpins %d, bulges and internal loops %d, multi-branch loops %d)\n",
                 loopFragments.numberOfLoops(), loopFragments.numberOfLoops(1), loopFragments.numberOfLoops(2),
                 loopFragments.numberOfLoops() - loopFragments.numberOfLoops(1) - loopFragments.numberOfLoops(2));
}

// How the contact test with the fitted ellipsoids (both directions inside the
// inner cut-off) classifies the facing pairs of the structures.
void TablesDerivation::printContactTestRecovery(FILE* file) const
{
    // Ellipsoids are found by name, so the pattern must stay the same as in fitAndWriteEllipsoids.
    // The result is null for a combination that had too few pairs.
    auto ellipsoidOf = [this](int own, int partner) -> const FittedEllipsoid* {
        const std::string name = tableFileName("N_%c%c_N", own, partner);
        for (const FittedEllipsoid& e : ellipsoids)
            if (e.name == name)
                return &e;
        return nullptr;
    };
    // recovered counts within canonical, and falseContacts within others. A canonical pair in
    // contact raises canonical and recovered; another pair out of contact raises others alone.
    long canonical = 0, recovered = 0, others = 0, falseContacts = 0;
    for (const FacingPair& pair : pairStatistics.facingPairs()) {
        const FittedEllipsoid* fromA = ellipsoidOf(pair.typeA, pair.typeB);
        const FittedEllipsoid* fromB = ellipsoidOf(pair.typeB, pair.typeA);
        // The null tests come first and guard the calls after them; a pair without both ellipsoids
        // counts as not in contact. Squares are compared, so an inner cut-off of 2 admits squared
        // distances below 4.
        const bool contact = fromA && fromB &&
                             fromA->mahalanobisSqr(pair.partnerOfA) < sqr(fromA->innerCutOff) &&
                             fromB->mahalanobisSqr(pair.partnerOfB) < sqr(fromB->innerCutOff);
        (pair.canonical ? canonical : others) += 1;
        (pair.canonical ? recovered : falseContacts) += contact ? 1 : 0;
    }
    std::fprintf(file, "canonical pairs: %ld, in contact by the ellipsoids: %ld\n", canonical, recovered);
    std::fprintf(file, "other facing pairs of those base types: %ld, in contact by the ellipsoids: %ld\n", others,
                 falseContacts);
}
