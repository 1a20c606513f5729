#include "files/RNASecondStrc.h"
#include "geometry/Point3D.h"
#include "nucleotide/Nucleotide_Base3Atoms.h"
#include "restraints/HelixShapeRestraint.h"
#include "restraints/PairContactShortfall.h"
#include "simulator/RunFiles.h"
#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Runs of the simulator steered by restraints, as a user starts them: the
// example hairpin with its bracket structure or its distance restraints, a
// dye file alone, and every faulty restraint, bracket or dye file.

namespace {

const std::string EXAMPLES = MARLUNE_EXAMPLES_DIR;
const std::string SEQUENCE = EXAMPLES + "/hairpin.seq";
const std::string CONFIG = EXAMPLES + "/hairpin.config";
const std::string FOLD = EXAMPLES + "/fold.config";
const std::string BRACKETS = EXAMPLES + "/hairpin.ss";
const std::string DISTANCES = EXAMPLES + "/hairpin.restraints";

// Atom positions of a frame, in the trajectory's order: P, C4', N, C2, C4/C6
// of every nucleotide.
enum AtomOffset { P = 0, C4 = 1, N = 2, C2 = 3, C46 = 4 };

struct Frame {
    FrameHeader header;
    std::vector<Point3D> atoms;

    const Point3D& atom(int nucleotide, int offset) const { return atoms.at(5 * nucleotide + offset); }
    // The middle of the base: between N and C4/C6.
    Point3D middle(int nucleotide) const { return (atom(nucleotide, N) + atom(nucleotide, C46)) * 0.5; }
    // The normal of the base plane, the second axis of its pairing frame.
    Point3D normal(int nucleotide) const
    {
        const Point3D first = unit(atom(nucleotide, C46) - atom(nucleotide, N));
        return unit((atom(nucleotide, C2) - atom(nucleotide, C46)).cross(first));
    }
    // The middle point of base b in the pairing frame of base a.
    Point3D middleSeenFrom(int a, int b) const
    {
        const Point3D first = unit(atom(a, C46) - atom(a, N));
        const Point3D second = normal(a);
        const Point3D d = middle(b) - middle(a);
        return {first.dot(d), second.dot(d), first.cross(second).dot(d)};
    }
};

// Every frame of a trajectory: its header, then its line of coordinates.
std::vector<Frame> readTrajectory(const std::string& path)
{
    std::vector<Frame> frames;
    for (const FrameHeader& header : frameHeaders(path))
        frames.push_back({header, {}});
    std::istringstream in(readFile(path));
    std::string header, coordinates;
    for (Frame& frame : frames) {
        std::getline(in, header);
        std::getline(in, coordinates);
        std::istringstream numbers(coordinates);
        for (Point3D p; numbers >> p.x >> p.y >> p.z;)
            frame.atoms.push_back(p);
    }
    return frames;
}

int occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The two numbers of each closing energy check (one per replica), in order.
std::vector<std::pair<double, double>> closingEnergies(const std::string& err)
{
    static const std::regex check("current chain energy: (-?[0-9.]+)\nrecalc. chain energy: (-?[0-9.]+)\n");
    std::vector<std::pair<double, double>> found;
    for (std::sregex_iterator m(err.begin(), err.end(), check), end; m != end; ++m)
        found.emplace_back(std::stod((*m)[1]), std::stod((*m)[2]));
    return found;
}

// The first closing energy check.
void expectClosingEnergiesAgree(const std::string& err)
{
    const std::vector<std::pair<double, double>> checks = closingEnergies(err);
    ASSERT_FALSE(checks.empty());
    EXPECT_NEAR(checks.front().first, checks.front().second, 2e-6);
}

// The restraint energy of a frame, from its (rounded) coordinates.
using FrameScore = std::function<double(const Frame&)>;

// Every frame's second energy is its first less the restraint energy of the
// structure it holds; positions are written to 0.001 A.
void expectFramesLeaveOutTheirRestraints(const std::vector<Frame>& frames, const FrameScore& score)
{
    ASSERT_FALSE(frames.empty());
    for (const Frame& frame : frames) {
        const double restraints = score(frame);
        const FrameHeader& h = frame.header;
        EXPECT_GT(std::fabs(restraints), 0.1) << "frame " << h.frame;
        EXPECT_NEAR(h.energy - h.energyWithoutRestraints, restraints, 0.02) << "frame " << h.frame;
    }
}

// The value of a weight key of a configuration file (absent when it gives none).
double configWeight(const std::string& config, const std::string& key, double absent)
{
    std::istringstream words(readFile(config));
    for (std::string word; words >> word;) {
        double weight = absent;
        if (word == key && words >> weight)
            return weight;
    }
    return absent;
}

// The pair restraints of the example's bracket structure, of the given
// weight each: the distances of the pair's atoms, and its shortfall from a
// contact by the test tables' pairing ellipsoids.
double pairRestraintsOf(const Frame& frame, const std::vector<T_WW_Pair>& pairs, double weight)
{
    const std::string sequence = readFile(SEQUENCE);
    const Ellipsoids_ReadAndStore ellipsoids((std::string(MARLUNE_TEST_DATA_DIR) + "/ellipsoids_for_SS_3.data").c_str());
    const auto mahalanobis = [&](int a, int b) {
        const std::string name = std::string("N_") + sequence[a] + sequence[b] + "_N";
        const EllipsoidGauss3D* ellipsoid = ellipsoids.getEllipsoidPtrByName(name.c_str());
        return ellipsoid ? std::sqrt(ellipsoid->mahalanobisSqr(frame.middleSeenFrom(a, b))) : 0.0;
    };
    double sum = 0.0;
    for (const T_WW_Pair& pair : pairs) {
        const int a = pair.openPos, b = pair.closePos;
        const auto distance = [&](int offset) { return frame.atom(a, offset).distance(frame.atom(b, offset)); };
        sum += weight * Nucleotide_Base3Atoms::calc_WW_AberrancePenalty(distance(C4), distance(N), distance(C2),
                                                                          distance(C46));
        sum += weight * pairContactShortfall(mahalanobis(a, b), mahalanobis(b, a), frame.normal(a).dot(frame.normal(b)));
    }
    return sum;
}

// How far the distance of a shape relation between nucleotides a and b lies
// outside its range (0 inside).
double outsideShapeRange(const Frame& frame, int a, int b, const HelixShapeDistance& d)
{
    const int offset = d.atomName[0] == 'P' ? P : d.atomName[0] == 'N' ? N : C4;
    const double r = frame.atom(a, offset).distance(frame.atom(b, offset));
    return r > d.maxDist ? r - d.maxDist : r < d.minDist ? d.minDist - r : 0.0;
}

// The helix-shape restraints of the bracket structure (one chain): for every
// shape distance of k steps, the helix positions (i, j) and (i + k, j - k)
// with helix positions between them, where a position is a wanted pair or one
// of at most two mismatches between wanted pairs; each of the given weight
// per angstrom outside its range.
double shapeRestraintsOf(const Frame& frame, const std::vector<T_WW_Pair>& pairs, double weight)
{
    std::set<std::pair<int, int>> positions;
    std::set<int> inPair;
    for (const T_WW_Pair& pair : pairs) {
        positions.insert({pair.openPos, pair.closePos});
        inPair.insert({pair.openPos, pair.closePos});
    }
    for (const T_WW_Pair& pair : pairs) {
        const int i = pair.openPos, j = pair.closePos;
        int m = 1;
        while (m <= 3 && !inPair.count(i + m) && !inPair.count(j - m))
            ++m;
        if (m > 1 && m <= 3 && positions.count({i + m, j - m}))
            for (int t = 1; t < m; ++t)
                positions.insert({i + t, j - t});
    }
    const auto helix = [&](int i, int j, int k) {
        for (int m = 1; m <= k; ++m)
            if (!positions.count({i + m, j - m}))
                return false;
        return true;
    };
    double sum = 0.0;
    const auto score = [&](int a, int b, const HelixShapeDistance& d) {
        sum += weight * outsideShapeRange(frame, a, b, d);
    };
    using A = HelixShapeDistance::Across;
    for (const auto& [i, j] : positions) {
        for (const HelixShapeDistance& d : helixShapeDistances()) {
            const int k = d.steps;
            if (!helix(i, j, k))
                continue;
            if (d.across == A::LowerToUpperPartner)
                score(i, j - k, d);
            else if (d.across == A::UpperToLowerPartner)
                score(i + k, j, d);
            else {
                score(i, i + k, d);
                score(j - k, j, d);
            }
        }
    }
    return sum;
}

// The coaxial-stacking rewards of the bracket structure (one chain): for
// every step x, x + 1 of two paired nucleotides whose partners are not a
// helix step (the partner of x + 1 below that of x with only unpaired
// nucleotides between them), the one-step shape distances from x to the
// partner of x + 1 and from x + 1 to the partner of x; each -weight inside its
// range, fading to 0 over 3 A outside it.
double coaxialRewardsOf(const Frame& frame, const std::vector<T_WW_Pair>& pairs, double weight)
{
    std::map<int, int> partner;
    for (const T_WW_Pair& pair : pairs) {
        partner[pair.openPos] = pair.closePos;
        partner[pair.closePos] = pair.openPos;
    }
    double sum = 0.0;
    const auto reward = [&](int a, int b, const HelixShapeDistance& d) {
        sum -= weight * std::max(0.0, 1.0 - outsideShapeRange(frame, a, b, d) / 3.0);
    };
    using A = HelixShapeDistance::Across;
    const auto oneHelix = [&partner](int a, int b) {
        for (int y = a + 1; y < b; ++y)
            if (partner.count(y))
                return false;
        return a < b;
    };
    for (const auto& [x, partnerOfX] : partner) {
        if (!partner.count(x + 1) || oneHelix(partner[x + 1], partnerOfX))
            continue;
        for (const HelixShapeDistance& d : helixShapeDistances()) {
            if (d.steps == 1 && d.across == A::LowerToUpperPartner)
                reward(x, partner[x + 1], d);
            if (d.steps == 1 && d.across == A::UpperToLowerPartner)
                reward(x + 1, partnerOfX, d);
        }
    }
    return sum;
}

// Every restraint that a bracket structure gives under a configuration: a
// fifth of its weights each.
double bracketRestraintsOf(const Frame& frame, const std::vector<T_WW_Pair>& pairs, const std::string& config)
{
    return pairRestraintsOf(frame, pairs, 0.2 * configWeight(config, "SECOND_STRC_RESTRAINTS_WEIGHT", 1.0)) +
           shapeRestraintsOf(frame, pairs, 0.2 * configWeight(config, "HELIX_SHAPE_RESTRAINTS_WEIGHT", 0.0)) +
           coaxialRewardsOf(frame, pairs, 0.2 * configWeight(config, "COAXIAL_STACKING_WEIGHT", 0.0));
}

// The distance restraints of the example file (one chain), scored as slope
// (DISTANCE, SLOPE) or well (WELL) restraints.
double distanceRestraintsOf(const Frame& frame, const std::string& file)
{
    const auto position = [&frame](const std::string& word) {
        const size_t slash = word.find('/', 2);
        const int nucleotide = std::stoi(word.substr(2, slash - 2)) - 1;
        const std::string name = word.substr(slash + 1);
        if (name == "MB")
            return frame.middle(nucleotide);
        const int offset = name == "P" ? P : name == "C4'" ? C4 : name == "C2" ? C2 : name[0] == 'N' ? N : C46;
        return frame.atom(nucleotide, offset);
    };
    double sum = 0.0;
    std::istringstream lines(file);
    std::string keyword, first, second;
    double low, high, weight;
    while (lines >> keyword >> first >> second >> low >> high >> weight) {
        const double d = position(first).distance(position(second));
        if (keyword == "WELL")
            sum += (d < low || d > high) ? 0.0 : -weight;
        else
            sum += weight * (d > high ? d - high : d < low ? low - d : 0.0);
    }
    return sum;
}

TEST(MarluneRestraintsTest, AnnealingTowardsTheBracketStructureRunsToTheEnd)
{
    ScopedWorkDir dir;
    const ProgramResult run =
        runProgram(MARLUNE_BINARY, {"-s", SEQUENCE, "-c", CONFIG, "-S", BRACKETS, "-n", "300", "-R", "17"});
    ASSERT_EQ(run.exitStatus, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_NE(run.out.find("Time of doing 300 iterations"), std::string::npos);

    const std::vector<T_WW_Pair> pairs = RNASecondStrc(BRACKETS.c_str()).get_list_WW_Pairs();
    ASSERT_EQ(pairs.size(), 8u);
    const std::vector<Frame> frames = readTrajectory("hairpin.seq.trafl");
    EXPECT_EQ(frames.size(), 4u);
    expectFramesLeaveOutTheirRestraints(frames,
                                        [&pairs](const Frame& f) { return bracketRestraintsOf(f, pairs, CONFIG); });

    // Every pair is reported after set-up and again at the end.
    EXPECT_EQ(occurrences(run.err, "---------SecondStrcRestraint----------\n"), 16);
    EXPECT_EQ(occurrences(run.err.substr(run.err.find("recalc. chain energy")),
                          "---------SecondStrcRestraint----------\n"),
              8);
    EXPECT_EQ(occurrences(run.err, "\tdist. restrs. and SS energy: "), 4);
    expectClosingEnergiesAgree(run.err);
}

TEST(MarluneRestraintsTest, AnnealingWithDistanceRestraintsRunsToTheEnd)
{
    ScopedWorkDir dir;
    const ProgramResult run =
        runProgram(MARLUNE_BINARY, {"-s", SEQUENCE, "-c", CONFIG, "-r", DISTANCES, "-n", "300", "-R", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);

    const std::string restraints = readFile(DISTANCES);
    const std::vector<Frame> frames = readTrajectory("hairpin.seq.trafl");
    EXPECT_EQ(frames.size(), 4u);
    expectFramesLeaveOutTheirRestraints(frames,
                                        [&restraints](const Frame& f) { return distanceRestraintsOf(f, restraints); });

    const int inFile = occurrences(restraints, "\n");
    EXPECT_EQ(occurrences(run.err, "distance restraint added:\n"), inFile);
    EXPECT_EQ(occurrences(run.err, "---------DistanceRestraint, restrsMode: "), 2 * inFile);
    EXPECT_EQ(occurrences(run.err.substr(run.err.find("recalc. chain energy")),
                          "---------DistanceRestraint, restrsMode: "),
              inFile);
    expectClosingEnergiesAgree(run.err);
}

TEST(MarluneRestraintsTest, EveryReplicaScoresTheRestraints)
{
    ScopedWorkDir dir;
    // fold.config from the circle: the test tables hold no loop library.
    dir.write("circle.config", readFile(FOLD) + "INITIAL_STRUCTURE CIRCLE\n");
    // Two stems of two pairs that meet at a junction step.
    dir.write("two_stems.ss", "...((........))((...))\n");
    const ProgramResult run = runProgram(MARLUNE_BINARY, {"-s", SEQUENCE, "-c", "circle.config", "-S", "two_stems.ss",
                                                          "-E", "2", "-n", "100", "-R", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    const std::vector<T_WW_Pair> pairs = RNASecondStrc("two_stems.ss").get_list_WW_Pairs();
    for (const char* trajectory : {"hairpin.seq_01.trafl", "hairpin.seq_02.trafl"}) {
        SCOPED_TRACE(trajectory);
        expectFramesLeaveOutTheirRestraints(readTrajectory(trajectory),
                                            [&pairs](const Frame& f) {
                                                return bracketRestraintsOf(f, pairs, "circle.config");
                                            });
    }
    EXPECT_EQ(occurrences(run.err, "---------SecondStrcRestraint----------\n"), 2 * 2 * 4);
    // What fold.config asks for, reported after set-up and at the end by each
    // replica: the helix shapes of two stems (one step of one pair each, 5
    // distances) and the coaxial stack of the junction step between them (5).
    EXPECT_EQ(occurrences(run.err, "helix shape: "), 2 * 2 * 2 * 5);
    EXPECT_EQ(occurrences(run.err, "coaxial stack: "), 2 * 2 * 5);
}

// A predicted secondary structure is restrained as the same bracket file
// given with -S is, and reported and written once for all replicas.
TEST(MarluneRestraintsTest, PredictedSecondaryStructureSteersTheRunAsItsBracketFile)
{
    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};  // fold.config's start is built from the loop library
    // Both runs start from the model assembled from the same pairs.
    dir.write("predict.config",
              readFile(FOLD) + "PREDICT_SECONDARY_STRUCTURE CENTROID\nINITIAL_STRUCTURE ASSEMBLED_ALSO_FROM_PREDICTION\n");
    const std::vector<std::string> common = {"-s", SEQUENCE, "-E", "2", "-n", "30", "-R", "4"};
    std::vector<std::string> predicted = common;
    predicted.insert(predicted.end(), {"-c", "predict.config", "-o", "predicted"});
    const ProgramResult run = runProgram(MARLUNE_BINARY, predicted);
    ASSERT_EQ(run.exitStatus, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);

    const std::string brackets = readFile("predicted.ss_predicted");
    const std::vector<T_WW_Pair> pairs = RNASecondStrc("predicted.ss_predicted").get_list_WW_Pairs();
    EXPECT_GE(pairs.size(), 4u);
    EXPECT_EQ(occurrences(run.err, "predicted secondary structure (centroid, "), 1);
    EXPECT_NE(run.err.find(" kcal/mol): " + brackets), std::string::npos);
    EXPECT_FALSE(fileExists("predicted_01.ss_predicted"));

    std::vector<std::string> given = common;
    given.insert(given.end(), {"-c", FOLD, "-S", "predicted.ss_predicted", "-o", "given"});
    ASSERT_EQ(runProgram(MARLUNE_BINARY, given).exitStatus, 0);
    for (const char* replica : {"_01.trafl", "_02.trafl"})
        EXPECT_EQ(readFile(std::string("predicted") + replica), readFile(std::string("given") + replica)) << replica;
    EXPECT_FALSE(fileExists("given.ss_predicted"));
}

// The coordinate columns of a PDB file's ATOM lines.
std::vector<std::string> atomCoordinatesOf(const std::string& path)
{
    std::vector<std::string> coordinates;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("ATOM", 0) == 0)
            coordinates.push_back(line.substr(30, 24));
    return coordinates;
}

// INITIAL_STRUCTURE ASSEMBLED starts every replica of a run from a sequence
// at the model that Marlune_assemble builds from the same bracket file; a
// run without -S keeps the circle (ASSEMBLED_ALSO_FROM_PREDICTION, without
// pairs to build from, says so), and a run from a PDB file keeps its start
// and says so.
TEST(MarluneRestraintsTest, AssembledStartIsTheModelOfMarluneAssemble)
{
    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
    dir.write("assembled.config", readFile(FOLD) + "INITIAL_STRUCTURE ASSEMBLED\n");
    const std::vector<std::string> common = {"-E", "2", "-n", "10", "-R", "4", "-c", "assembled.config"};
    std::vector<std::string> assembled = common;
    assembled.insert(assembled.end(), {"-s", SEQUENCE, "-S", BRACKETS, "-o", "assembled"});
    const ProgramResult run = runProgram(MARLUNE_BINARY, assembled);
    ASSERT_EQ(run.exitStatus, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_EQ(occurrences(run.err, "starting from the model assembled from the wanted pairs"), 1);
    expectClosingEnergiesAgree(run.err);
    ASSERT_EQ(runProgram(MARLUNE_ASSEMBLE_BINARY, {"-s", SEQUENCE, "-S", BRACKETS, "-o", "model"}).exitStatus, 0);
    const std::vector<std::string> model = atomCoordinatesOf("model.pdb");
    ASSERT_FALSE(model.empty());
    for (const char* replica : {"assembled_01-000001.pdb", "assembled_02-000001.pdb"})
        EXPECT_EQ(atomCoordinatesOf(replica), model) << replica;

    dir.write("circle.config", readFile(FOLD) + "INITIAL_STRUCTURE CIRCLE\n");
    dir.write("unpaired.config", readFile(FOLD) + "PREDICT_SECONDARY_STRUCTURE NONE\n");
    dir.write("no_pairs.config",
              readFile("unpaired.config") + "INITIAL_STRUCTURE ASSEMBLED_ALSO_FROM_PREDICTION\n");
    dir.write("plain.config", readFile("unpaired.config") + "INITIAL_STRUCTURE CIRCLE\n");
    const std::vector<std::pair<const char*, const char*>> sameRuns = {
        {"assembled.config", "circle.config"},  // predicted pairs: not assembled from
        {"no_pairs.config", "plain.config"},    // no pairs at all
    };
    for (const auto& [config, same] : sameRuns) {
        for (const std::string& name : {std::string(config), std::string(same)}) {
            std::vector<std::string> args = {"-s", SEQUENCE, "-E", "2", "-n", "10", "-R", "4", "-c", name, "-o",
                                             name + ".run"};
            const ProgramResult result = runProgram(MARLUNE_BINARY, args);
            ASSERT_EQ(result.exitStatus, 0) << name;
            EXPECT_EQ(result.err.find("the run starts from the circle") != std::string::npos,
                      name == "no_pairs.config")
                << name;
        }
        EXPECT_EQ(readFile(std::string(config) + ".run_01.trafl"), readFile(std::string(same) + ".run_01.trafl"))
            << config;
    }

    const ProgramResult fromPdb =
        runProgram(MARLUNE_BINARY, {"-p", "model.pdb", "-S", BRACKETS, "-n", "10", "-c", "assembled.config",
                                    "-E", "2", "-o", "frompdb"});
    ASSERT_EQ(fromPdb.exitStatus, 0);
    EXPECT_NE(fromPdb.err.find("INITIAL_STRUCTURE is for runs from a sequence"), std::string::npos);
    EXPECT_EQ(atomCoordinatesOf("frompdb_01-000001.pdb"), model);
}

// A hairpin loop far longer than the library's lies along a path; started
// from that model the run keeps its energy exact to the end.
TEST(MarluneRestraintsTest, AssembledStartWithALaidLoopKeepsTheEnergyExact)
{
    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
    dir.write("assembled.config", readFile(FOLD) + "INITIAL_STRUCTURE ASSEMBLED\n");
    dir.write("loop.seq", "GGCACAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAGUGCC\n");
    dir.write("loop.ss", "(((((..............................)))))\n");
    const ProgramResult run = runProgram(MARLUNE_BINARY, {"-s", "loop.seq", "-S", "loop.ss", "-E", "2", "-n", "300",
                                                          "-R", "1", "-c", "assembled.config", "-o", "loop"});
    ASSERT_EQ(run.exitStatus, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_EQ(occurrences(run.err, "starting from the model assembled from the wanted pairs"), 1);
    const std::vector<std::pair<double, double>> checks = closingEnergies(run.err);
    for (size_t r = 0; r < checks.size(); ++r)
        EXPECT_NEAR(checks[r].first, checks[r].second, 2e-6) << "replica " << r + 1;
    EXPECT_EQ(checks.size(), 2u);
}

// LOOP_SHAPE_RESTRAINTS_WEIGHT holds a tetraloop of the start assembled from
// the -S pairs in its library shape: every distance of the loop starts
// inside its range, and the energy stays exact. A loop longer than the
// library's is not held, nor the same tetraloop when its pairs are predicted.
TEST(MarluneRestraintsTest, LoopShapesHoldTheTrustedHairpinsOfTheAssembledStart)
{
    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
    dir.write("predicted.config", readFile(FOLD) + "LOOP_SHAPE_RESTRAINTS_WEIGHT 5\n");
    dir.write("given.config", readFile("predicted.config") + "INITIAL_STRUCTURE ASSEMBLED\n");
    const struct {
        const char* sequence;
        const char* brackets;  // given with -S; none: predicted
        int loops;             // held; -1: none considered
        int restraints;        // per report: 3 x 3 atoms for each two of the loop's nucleotides, closing pair included
    } cases[] = {
        {"GGCACUUCGGUGCC", "(((((....)))))", 1, 15 * 9},
        {"GGCACAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAGUGCC", "(((((..............................)))))", 0, 0},
        {"GGCACUUCGGUGCC", nullptr, -1, 0},
    };
    for (const auto& c : cases) {
        dir.write("loop.seq", std::string(c.sequence) + "\n");
        std::vector<std::string> args = {"-s", "loop.seq", "-E", "2", "-n", "300", "-R", "1", "-o", "loop", "-c"};
        if (c.brackets) {
            dir.write("loop.ss", std::string(c.brackets) + "\n");
            args.insert(args.end(), {"given.config", "-S", "loop.ss"});
        } else {
            args.push_back("predicted.config");
        }
        const ProgramResult run = runProgram(MARLUNE_BINARY, args);
        ASSERT_EQ(run.exitStatus, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
        EXPECT_EQ(occurrences(run.err, "starting from the model assembled from the wanted pairs"), 1) << c.sequence;
        EXPECT_EQ(occurrences(run.err, "loop-shape restraints hold "), c.loops < 0 ? 0 : 1) << c.sequence;
        if (c.loops >= 0) {
            const std::string held = "loop-shape restraints hold " + std::to_string(c.loops) + " loops";
            EXPECT_EQ(occurrences(run.err, held), 1) << c.sequence;
        }
        // Reported at the start and at the end of each of the two replicas, the first replica's start first.
        std::vector<std::string> reports;
        static const std::regex line("loop shape: [^\n]*");
        for (std::sregex_iterator m(run.err.begin(), run.err.end(), line), end; m != end; ++m)
            reports.push_back(m->str());
        ASSERT_EQ(reports.size(), 4u * c.restraints) << c.sequence;
        for (int k = 0; k < c.restraints; ++k)
            EXPECT_NE(reports[k].find(", score 0.000"), std::string::npos) << reports[k];
        const std::vector<std::pair<double, double>> checks = closingEnergies(run.err);
        ASSERT_EQ(checks.size(), 2u) << c.sequence;
        for (const auto& [kept, recomputed] : checks)
            EXPECT_NEAR(kept, recomputed, 2e-6) << c.sequence;
    }
}

// A dye file alone calls for the structure with restraints, which then has
// no restraint: the run is the plain run, frame for frame.
TEST(MarluneRestraintsTest, DyeFileAloneLeavesTheRunUnchanged)
{
    ScopedWorkDir dir;
    std::string chain;
    for (int i = 0; i < 15; ++i)
        chain += "GCAU";
    dir.write("chain.seq", chain + "\n");
    dir.write("chain.dye", "51 55 20.0 30.0\n43 60 10.0 40.0\n");
    const std::vector<std::string> common = {"-s", "chain.seq", "-n", "20", "-R", "9"};

    std::vector<std::string> plainArgs = common;
    plainArgs.insert(plainArgs.end(), {"-o", "plain"});
    std::vector<std::string> dyeArgs = common;
    dyeArgs.insert(dyeArgs.end(), {"-o", "dye", "-d", "chain.dye"});
    const ProgramResult plain = runProgram(MARLUNE_BINARY, plainArgs);
    const ProgramResult dye = runProgram(MARLUNE_BINARY, dyeArgs);
    ASSERT_EQ(plain.exitStatus, 0);
    ASSERT_EQ(dye.exitStatus, 0) << dye.err.substr(dye.err.size() > 2000 ? dye.err.size() - 2000 : 0);

    EXPECT_FALSE(readFile("plain.trafl").empty());
    EXPECT_EQ(readFile("dye.trafl"), readFile("plain.trafl"));
    EXPECT_NE(dye.err.find("reading dye restraints...\n"
                           "added dye restraint   1 between nucl 51 and nucl 55, unrestricted dist. range: 20.000 "
                           "30.000\n"),
              std::string::npos);
    EXPECT_EQ(occurrences(dye.err, "\tdist. restrs. and SS energy:    0.000\n"), 3);
}

TEST(MarluneRestraintsTest, FaultyRestraintFilesEndTheRun)
{
    const struct {
        const char* name;
        const char* option;
        const char* text;
        std::string message;
    } cases[] = {
        {"unknown chain", "-r", "SLOPE\tB/1/P\tA/5/P\t1\t2\t1\n",
         "error parsing file bad chain_id B was not found in starting pdb file\n"},
        {"unknown residue", "-r", "SLOPE\tA/1/P\tA/30/P\t1\t2\t1\n",
         "error parsing file bad chain: A nucleotide number: 30 was not found in starting pdb file\n"},
        {"unknown atom name", "-r", "SLOPE\tA/1/O5'\tA/5/P\t1\t2\t1\n",
         "error parsing file bad, nucleotide 1, there is no atom named O5' in Marlune\n"},
        {"min above max", "-r", "SLOPE\tA/1/P\tA/5/P\t9.5\t9.25\t1\n",
         "dist. restrs. error: min unrestricted value (left val) has to be lower or equal than max urestricted value "
         "(right val)\nnow is: min = 9.500 max = 9.250, file: bad, line 1\n"},
        {"word too long", "-r", "SLOPE\tA/1/P\tA/0000000000000000000000000005/P\t1\t2\t1\n",
         "error parsing file bad, line 1: the word A/0000000000000000000000000005/P is longer than 29 characters\n"},
        {"unbalanced bracket line", "-S", "(((((((..((...))))))))\n",
         "error: data inconsistency file: bad, line 1\n"
         "line doesn't seem to be eligible secondary str. restraints in bracket format\n"},
        {"lines of different chain lengths", "-S", "((((((...((...))))))))\n\n.......\n",
         "line 3 in file bad doesn't match to previous lines in terms of chain lengths\n"
         "chain 1 length was 22 in previous lines, in current length is 7\n"},
        {"more chains than the structure", "-S", "((((((...((...))))))) )\n",
         "chainIndex_1: 0, chainIndex_2: 1\n"
         "number of chains specified in secondary strc. restraints file: bad is greater than actual number of chains "
         "which is: 1\n"},
        {"bracket beyond the chain's end", "-S", "(......................)\n",
         "requested secondary strc. restrain, specified in file: bad, chain: 1, nucleotide 24, exceeds actual chain "
         "length: 22\n"},
        {"malformed dye line", "-d", "5 x 1.0 2.0\n", "error parsing 1 line in DyeRestraints file bad\n"},
        {"dye position outside the structure", "-d", "24 5 1.0 2.0\n",
         "error in line 1 of DyeRestraints file bad: nucleotide 24 is outside the structure, positions run from 1 "
         "to 23\n"},
        {"dye on a nucleotide of no helix", "-d", "5 6 1.0 2.0\n",
         "error in line 1 of DyeRestraints file bad: nucleotide 5 (running number 4) lies in no helix of the dye "
         "table\n"},
    };
    ScopedWorkDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("bad", c.text);
        const ProgramResult run = runProgram(MARLUNE_BINARY, {"-s", SEQUENCE, "-n", "10", c.option, "bad"});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_TRUE(run.err.size() >= c.message.size() &&
                    run.err.compare(run.err.size() - c.message.size(), c.message.size(), c.message) == 0)
            << run.err.substr(run.err.size() > 600 ? run.err.size() - 600 : 0);
        EXPECT_FALSE(fileExists("hairpin.seq.trafl")) << "no output before the restraints are read";
    }
}

}  // namespace
