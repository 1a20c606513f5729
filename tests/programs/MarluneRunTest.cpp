/*
 * Runs the program on small RNA examples in scratch working directories and checks its exit
 * status, both output streams and the files it leaves behind. A test creates a ScopedWorkDir,
 * copies the example in, calls runProgram and then judges the ProgramResult and the written files.
 * All file names are relative, so runs and reads have to happen while that directory object is
 * alive. energyChecks picks the energy reports out of standard error, and both the annealing
 * checks and the replica exchange test build on it. Failing runs are rows of one table that a
 * single loop works through.
 */
#include "support/PdbText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Has to equal the sequence in the example's hairpin.seq, because the tests look for it in the
// program's output. Its length of 22 is also written out as a number in the expected counts of
// nucleotides, atoms and bonds.
const std::string HAIRPIN = "GGGCGCAAGCCUUCGGGCGCCC";

// The example's input files, copied into the working directory.
void copyExample(const ScopedWorkDir& dir)
{
    // Read from the examples directory and written as copies, so a run that puts its output beside
    // its input does not touch the originals.
    for (const char* name : {"hairpin.seq", "hairpin.config"})
        dir.write(name, readFile(std::string(MARLUNE_EXAMPLES_DIR) + "/" + name));
}

// True for an empty end, whatever the text is.
bool endsWith(const std::string& text, const std::string& end)
{
    // The size comparison has to come first: with a text of 3 characters and an end of 5, the
    // unsigned subtraction would wrap round to a huge position and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Counts newline characters, so a last line without one is not counted. A trajectory frame takes
// two lines, which is why the tests compare with 2 times the number of frames.
size_t countLines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The incremental and recomputed energies that every closing check prints,
// with the position in err just after each pair.
struct EnergyCheck {
    // Energy printed as "current chain energy".
    double current = 0.0;
    // Energy printed as "recalc. chain energy", the reference for the tolerance in
    // expectEnergiesAgree.
    double recalculated = 0.0;
    // Offset into the whole of err, not relative to the start of the check.
    size_t end = 0;
};

// Returns the checks in the order they were printed, or an empty vector if there are none. The
// callers compare the size of the result, so a missing or an extra check fails the test.
std::vector<EnergyCheck> energyChecks(const std::string& err)
{
    std::vector<EnergyCheck> checks;
    // The leading newline ties the label to the start of a line.
    const std::string start = "\ncurrent chain energy: ";
    // Going on from at + 1 moves past the match just handled, whether or not it could be parsed.
    for (size_t at = err.find(start); at != std::string::npos; at = err.find(start, at + 1)) {
        EnergyCheck check;
        // Filled by %n, which sscanf does not include in its return value; a full match therefore
        // gives 2 and not 3.
        int consumed = 0;
        // White space in a scanf format matches any run of white space, even none. The newline
        // before %n thus also swallows blank lines after the pair, and end lands on the next
        // visible character or on the end of the text. If the second label is missing, one value
        // is converted and the match is dropped.
        if (std::sscanf(err.c_str() + at, "\ncurrent chain energy: %lf\nrecalc. chain energy: %lf\n%n", &check.current,
                        &check.recalculated, &consumed) == 2) {
            // consumed counts from the match, so adding at turns it into a position in err.
            check.end = at + static_cast<size_t>(consumed);
            checks.push_back(check);
        }
    }
    return checks;
}

// The tolerance is relative for large energies and absolute for small ones: at -250 it is 2.5e-4,
// while at 0.2 it stays at 1e-6 and does not shrink towards zero.
void expectEnergiesAgree(const EnergyCheck& check)
{
    EXPECT_NEAR(check.current, check.recalculated, 1e-6 * std::max(1.0, std::fabs(check.recalculated)));
}

// Annealing ends with the closing check, the time on standard output and the
// acceptance summary; nothing else follows the check on standard error.
void expectAnnealingEnd(const ProgramResult& result, long iterations, int nucleotides,
                        const std::string& initialTemperature = "0.950000")
{
    // A failed ASSERT leaves this helper but not the test that called it; the caller goes on with
    // its own checks.
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<EnergyCheck> checks = energyChecks(result.err);
    // Annealing has a single closing check. The exact count also guards the access to checks[0]
    // below.
    ASSERT_EQ(checks.size(), 1u);
    expectEnergiesAgree(checks[0]);
    const std::string summary = result.err.substr(checks[0].end);
    // Comparing the position with 0 demands that the summary starts right here, with nothing
    // printed between the check and the summary.
    EXPECT_EQ(summary.find("numberOfNucleotides: " + std::to_string(nucleotides) +
                           "\ninitial temperature kT: " + initialTemperature + "\nmoves confirmed at first:  "),
              0u)
        << summary;
    // Confirmed moves as a share of the attempts, one per nucleotide and iteration.
    long confirmed = 0;
    // Starts outside the valid range, so a value that was never read could not pass as a
    // percentage.
    double percent = -1.0;
    int consumed = 0;
    const size_t totals = summary.find("all moves confirmed: ");
    // consumed again takes in the white space after the percentage, so the text from there on
    // starts with the first line about a kind of move.
    ASSERT_EQ(std::sscanf(summary.c_str() + totals, "all moves confirmed: %ld\npercent of confirmed moves: %lf\n%n",
                          &confirmed, &percent, &consumed),
              2)
        << summary;
    // For 200 iterations of 22 nucleotides this is 4400 attempts, and 1100 confirmed moves would
    // have to be reported as 25 percent. Multiplying as double keeps the product clear of integer
    // overflow.
    const double attempts = static_cast<double>(iterations) * nucleotides;
    EXPECT_NEAR(percent, 100.0 * confirmed / attempts, 1e-5);
    EXPECT_LE(percent, 100.0);
    // Then one line per kind of move tried: the kinds share the attempts and
    // the confirmed moves.
    std::istringstream kinds(summary.substr(totals + static_cast<size_t>(consumed)));
    // Sums over the kinds, compared with the totals after the loop.
    double tried = 0.0, kindsConfirmed = 0.0;
    // Reads to the end of standard error, so any further line that does not describe a kind of
    // move fails the assertions inside.
    for (std::string line; std::getline(kinds, line);) {
        long kindTried = 0;
        double kindPercent = -1.0;
        // The name of the kind stands before " moves: " and is not checked, so a new kind of move
        // needs no change here.
        const size_t numbers = line.find(" moves: ");
        ASSERT_NE(numbers, std::string::npos) << line;
        ASSERT_EQ(std::sscanf(line.c_str() + numbers, " moves: %ld tried, %lf percent confirmed", &kindTried,
                              &kindPercent),
                  2)
            << line;
        tried += static_cast<double>(kindTried);
        // Turns the percentage back into a number of moves: 400 tried at 25 percent adds 100.
        kindsConfirmed += kindTried * kindPercent / 100.0;
    }
    // An exact comparison is right here, since both sides are whole numbers that a double holds
    // without rounding.
    EXPECT_EQ(tried, attempts) << summary;
    // The number of confirmed moves per kind is worked back from a printed, rounded percentage,
    // hence the slack of 1 percent plus one move.
    EXPECT_NEAR(kindsConfirmed, static_cast<double>(confirmed), 0.01 * static_cast<double>(confirmed) + 1.0) << summary;
    EXPECT_NE(result.out.find("\n Time of doing " + std::to_string(iterations) + " iterations:  "), std::string::npos)
        << result.out;
    // The summary of the lowest-energy frame closes standard output.
    EXPECT_NE(result.out.find(" seconds\n\n\nlowest-energy frame: "), std::string::npos) << result.out;
}

// Adds the data entry that the working directory holds next to the test's own files. The result is
// sorted, because it is compared element by element with a directory listing; callers may pass the
// names in any order.
std::vector<std::string> withData(std::vector<std::string> names)
{
    names.push_back("data");
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MarluneRunTest, AnnealingOfASequenceAndThenOfItsPdbFile)
{
    ScopedWorkDir dir;
    copyExample(dir);
    // No -o is given, so the output files take their base name from the input file, as the listing
    // below expects.
    const ProgramResult fromSequence = runProgram(MARLUNE_BINARY, {"-s", "hairpin.seq", "-n", "200", "-R", "7"});
    expectAnnealingEnd(fromSequence, 200, 22);
    EXPECT_EQ(fromSequence.out.find("chain 1 read from: hairpin.seq: " + HAIRPIN + "\n"), 0u);
    EXPECT_EQ(listDirectory("."),
              withData({"hairpin.config", "hairpin.seq", "hairpin.seq-000001.pdb", "hairpin.seq-000001.ss_detected",
                        "hairpin.seq.bonds", "hairpin.seq.lowest", "hairpin.seq.trafl"}));
    // The initial frame and one every 10 iterations; 6 bonds per nucleotide
    // but the last.
    EXPECT_EQ(countLines(readFile("hairpin.seq.trafl")), 2u * 21);
    // That makes 131 lines for the 22 nucleotides.
    EXPECT_EQ(countLines(readFile("hairpin.seq.bonds")), 6u * 22 - 1);
    EXPECT_EQ(countLines(readFile("hairpin.seq-000001.ss_detected")), 2u);

    // Reads the structure that the run above wrote, so the order of the two runs matters. The 110
    // atoms expected below are 5 for each of the 22 nucleotides.
    const ProgramResult fromPdb = runProgram(MARLUNE_BINARY, {"-p", "hairpin.seq-000001.pdb", "-n", "200", "-R", "7"});
    expectAnnealingEnd(fromPdb, 200, 22);
    EXPECT_NE(fromPdb.err.find("\nreading input pdb file: hairpin.seq-000001.pdb\nnumber of recognized chains: 1\n"
                               "number of read nucleotides: 22\nnumber of read atoms: 110\n"),
              std::string::npos);
    for (const char* name : {"hairpin.seq-000001.pdb.trafl", "hairpin.seq-000001.pdb.bonds",
                             "hairpin.seq-000001.pdb-000001.pdb", "hairpin.seq-000001.pdb-000001.ss_detected"})
        EXPECT_TRUE(fileExists(name)) << name;
    // 200 iterations give 20 written frames plus the initial one, as in the run from the sequence.
    EXPECT_EQ(countLines(readFile("hairpin.seq-000001.pdb.trafl")), 2u * 21);
    // The bonds have to follow from the chain alone: the same nucleotides give the same file
    // whether they were read from a sequence or from a PDB file.
    EXPECT_EQ(readFile("hairpin.seq-000001.pdb.bonds"), readFile("hairpin.seq.bonds"));
}

// A start whose backbone runs straight through a C4' (here the P after
// residue 3 moved onto the line P(3) -> C4'(3)) is warned of; the run's own
// start is not.
TEST(MarluneRunTest, StraightBackboneInTheStartIsWarnedOf)
{
    ScopedWorkDir dir;
    copyExample(dir);
    // With 0 iterations the run writes its starting structure without any moves, which gives a
    // valid PDB file to bend.
    ASSERT_EQ(runProgram(MARLUNE_BINARY, {"-s", "hairpin.seq", "-n", "0", "-o", "start"}).exitStatus, 0);
    std::istringstream lines(readFile("start-000001.pdb"));
    std::vector<std::string> atoms;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("ATOM", 0) == 0)
            atoms.push_back(line);
    // The highest index used below is 15.
    ASSERT_GE(atoms.size(), 20u);
    // With five atoms per residue and P and C4' first, residue 3 starts at index 2 * 5 = 10 and
    // residue 4 at index 15.
    const std::string& p3 = atoms[10];
    const std::string& c4 = atoms[11];
    // A reference into the vector, so the edit below changes the atom that is written out later.
    // The vector must not grow in between, or the reference would dangle.
    std::string& p4 = atoms[15];
    // Confirms the atom order that the indices rely on. The atom name takes four characters from
    // offset 12 of a PDB line.
    ASSERT_EQ(p3.substr(12, 4) + c4.substr(12, 4) + p4.substr(12, 4), " P   C4' P  ");
    // Room for three fields of 8 characters and the terminating zero.
    char coordinates[32];
    // The new P is 2 * C4' - P(3) on each axis, which makes C4' the midpoint: with 1.000 for the P
    // and 3.500 for C4', the new P goes to 6.000. The coordinates are fields of 8 characters from
    // offset 30.
    std::snprintf(coordinates, sizeof(coordinates), "%8.3f%8.3f%8.3f",
                  2 * std::stod(c4.substr(30, 8)) - std::stod(p3.substr(30, 8)),
                  2 * std::stod(c4.substr(38, 8)) - std::stod(p3.substr(38, 8)),
                  2 * std::stod(c4.substr(46, 8)) - std::stod(p3.substr(46, 8)));
    // Replaces 24 characters by 24, so the columns behind the coordinates keep their places.
    p4.replace(30, 24, coordinates);
    std::string straight;
    for (const std::string& atom : atoms)
        straight += atom + "\n";
    dir.write("straight.pdb", straight);

    const ProgramResult fromStraight = runProgram(MARLUNE_BINARY, {"-p", "straight.pdb", "-n", "0", "-o", "s"});
    ASSERT_EQ(fromStraight.exitStatus, 0);
    EXPECT_NE(fromStraight.err.find("warning: the backbone runs straight through the C4' atom of 1 nucleotide(s), "
                                    "first residue 3 of chain A"),
              std::string::npos);
    // The counterpart on the unchanged start, without which a warning printed for every structure
    // would pass the test.
    const ProgramResult fromStart = runProgram(MARLUNE_BINARY, {"-p", "start-000001.pdb", "-n", "0", "-o", "t"});
    ASSERT_EQ(fromStart.exitStatus, 0);
    EXPECT_EQ(fromStart.err.find("the backbone runs straight"), std::string::npos);
}

TEST(MarluneRunTest, ReplicaExchangeWritesOneSetOfFilesPerReplica)
{
    // The README's replica exchange of the example, cut short.
    ScopedWorkDir dir;
    copyExample(dir);
    dir.write("hairpin_replicas.config", readFile(std::string(MARLUNE_EXAMPLES_DIR) + "/hairpin_replicas.config"));
    const ProgramResult result = runProgram(MARLUNE_BINARY, {"-s", "hairpin.seq", "-c", "hairpin_replicas.config", "-E",
                                                             "6", "-n", "200", "-R", "7", "-o", "hp"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // The two ends of the temperature ladder.
    EXPECT_NE(result.err.find("replica Temperature = 0.500\n"), std::string::npos);
    EXPECT_NE(result.err.find("replica Temperature = 1.400\n"), std::string::npos);
    // The lowest-energy file is expected once for the whole run, while the loop below adds the
    // files that exist per replica.
    std::vector<std::string> expected = {"hairpin.config", "hairpin.seq", "hairpin_replicas.config", "hp.lowest"};
    for (int r = 1; r <= 6; ++r) {
        // The replica number has two digits; the fixed 0 does for numbers below 10.
        const std::string base = "hp_0" + std::to_string(r);
        for (const char* ending : {".trafl", ".bonds", "-000001.pdb", "-000001.ss_detected"})
            expected.push_back(base + ending);
        // The initial frame and one after each of the two cycles of 100.
        EXPECT_EQ(countLines(readFile(base + ".trafl")), 2u * 3) << base;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listDirectory("."), withData(expected));

    // Each replica ends with its summary and closing check; the last check
    // ends standard error.
    const std::vector<EnergyCheck> checks = energyChecks(result.err);
    ASSERT_EQ(checks.size(), 6u);
    for (const EnergyCheck& check : checks)
        expectEnergiesAgree(check);
    // This works because end already lies behind the white space that follows the last check.
    EXPECT_EQ(checks.back().end, result.err.size());
    EXPECT_NE(result.out.find("\n Time of doing 200 iterations:  "), std::string::npos) << result.out;
    // The two cycles tried levels (2, 3) and (4, 5), then (1, 2), (3, 4) and (5, 6): each pair once.
    for (int j = 1; j < 6; ++j) {
        // Six replicas have five pairs of neighbouring levels, so j stops at 5.
        const size_t line = result.out.find("exchanges of levels " + std::to_string(j) + " and " +
                                            std::to_string(j + 1) + " (kT ");
        ASSERT_NE(line, std::string::npos) << result.out;
        // Cut down to the one line, so that the number of tries is not found in the report of
        // another pair.
        const std::string text = result.out.substr(line, result.out.find('\n', line) - line);
        EXPECT_NE(text.find("): 1 tried, "), std::string::npos) << text;
    }
}

// The exchange report and the lowest energy of a run's standard output.
std::vector<std::string> exchangesAndLowestEnergy(const std::string& out)
{
    // Lines are kept by how they start and in the order printed. Timing lines, which differ from
    // run to run, drop out, so two reports can be compared directly.
    std::vector<std::string> kept;
    for (const std::string& line : linesOf(out))
        if (line.rfind("exchanges of levels ", 0) == 0 || line.rfind("energy", 0) == 0)
            kept.push_back(line);
    return kept;
}

TEST(MarluneRunTest, ExchangesBetweenFramesFollowTheSameReplicas)
{
    // Exchanges every 10 iterations with a frame every 30 make the same run as
    // a frame with every exchange: frames do not change the replicas' paths.
    const struct {
        std::string config;
        // Over 60 iterations, a frame every 10 gives 6 + 1 = 7 and a frame every 30 gives 2 + 1 =
        // 3.
        size_t frames;  // the initial one and one per write
    } runs[] = {{"TRA_WRITE_IN_EVERY_N_ITERATIONS 10", 7},
                {"TRA_WRITE_IN_EVERY_N_ITERATIONS 30 EXCHANGE_IN_EVERY_N_ITERATIONS 10", 3}};
    std::vector<std::string> reports;
    for (const auto& run : runs) {
        // A new directory for each run keeps the files of the same name apart; only standard
        // output is carried over to the comparison below.
        ScopedWorkDir dir;
        copyExample(dir);
        dir.write("c", run.config);
        const ProgramResult result =
            runProgram(MARLUNE_BINARY, {"-s", "hairpin.seq", "-c", "c", "-E", "4", "-n", "60", "-R", "5", "-o", "x"});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        reports.push_back(result.out);
        EXPECT_EQ(countLines(readFile("x_01.trafl")), 2 * run.frames) << run.config;
    }
    const std::vector<std::string> everyFrame = exchangesAndLowestEnergy(reports[0]);
    // Three pairs of neighbours among four replicas, and two lines that start with "energy".
    ASSERT_EQ(everyFrame.size(), 3u + 2u) << reports[0];
    // Six exchange cycles alternate between two sets of pairs, so a pair is tried in three of
    // them.
    EXPECT_NE(everyFrame[0].find("): 3 tried, "), std::string::npos) << everyFrame[0];
    EXPECT_EQ(exchangesAndLowestEnergy(reports[1]), everyFrame);
}

TEST(MarluneRunTest, SameSeedWritesTheSameTrajectory)
{
    // Arguments need "7" as an element of its own: the first one found is replaced to get another
    // seed. The first file of a row is the one that has to differ for that seed.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> files;
    } runs[] = {
        {{"-s", "hairpin.seq", "-n", "100", "-R", "7", "-l"}, {"hairpin.seq.trafl", "hairpin.seq-000011.pdb"}},
        {{"-s", "hairpin.seq", "-n", "100", "-R", "7", "-E", "3", "-o", "x"}, {"x_01.trafl", "x_02.trafl", "x_03.trafl"}},
    };
    for (const auto& run : runs) {
        // Holds the contents, not the paths, because the files of the first run go away with their
        // directory.
        std::map<std::string, std::string> first;
        {
            // The inner block ends this directory before the second one is set up, so the repeated
            // run starts from the same state and cannot see earlier output.
            ScopedWorkDir dir;
            copyExample(dir);
            ASSERT_EQ(runProgram(MARLUNE_BINARY, run.args).exitStatus, 0);
            for (const std::string& file : run.files)
                first[file] = readFile(file);
        }
        ScopedWorkDir dir;
        copyExample(dir);
        ASSERT_EQ(runProgram(MARLUNE_BINARY, run.args).exitStatus, 0);
        for (const std::string& file : run.files) {
            // Two empty files would also compare equal, so the first one is required to have
            // content.
            EXPECT_FALSE(first[file].empty()) << file;
            EXPECT_EQ(readFile(file), first[file]) << file;
        }
        // Another seed takes another path.
        std::vector<std::string> otherSeed = run.args;
        *std::find(otherSeed.begin(), otherSeed.end(), "7") = "8";
        // Uses the same output names in the same directory, so it has to come after the
        // comparisons of the repeated run.
        ASSERT_EQ(runProgram(MARLUNE_BINARY, otherSeed).exitStatus, 0);
        EXPECT_NE(readFile(run.files[0]), first[run.files[0]]);
    }
}

TEST(MarluneRunTest, ExampleOfTheReadmeRuns)
{
    // The README's first command folds the example from its sequence by
    // replica exchange; its 100,000 iterations are cut short. Ten replicas on
    // the ladder fitted to 22 nucleotides, which at that length spans
    // FINAL_TEMP to INIT_TEMP, all started from the model assembled from the
    // predicted pairs. The shipped tables, with the loop library it is built
    // from.
    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
    copyExample(dir);
    dir.write("fold.config", readFile(std::string(MARLUNE_EXAMPLES_DIR) + "/fold.config"));
    const ProgramResult result = runProgram(
        MARLUNE_BINARY, {"-s", "hairpin.seq", "-c", "fold.config", "-R", "7", "-o", "hairpin", "-n", "200"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("replica Temperature = 0.500\n"), std::string::npos);
    EXPECT_NE(result.err.find("replica Temperature = 1.000\n"), std::string::npos);
    EXPECT_NE(result.err.find("starting from the model assembled from the wanted pairs"), std::string::npos);
    // Ten replicas reach two digits, so the padding zero is dropped for the last one: hairpin_09,
    // then hairpin_10.
    for (int r = 1; r <= 10; ++r) {
        const std::string name = std::string(r < 10 ? "hairpin_0" : "hairpin_") + std::to_string(r) + ".trafl";
        EXPECT_EQ(countLines(readFile(name)), 2u * 3) << name;
    }
}

// One row of the failure table. The constructor lets a row leave out the last two members, which
// most failures have no use for.
struct FailureCase {
    FailureCase(const char* what_, std::map<std::string, std::string> files_, std::vector<std::string> directories_,
                std::vector<std::string> args_, std::string errEnd_, std::string out_ = "",
                std::vector<std::string> leftovers_ = {})
        : what(what_), files(std::move(files_)), directories(std::move(directories_)), args(std::move(args_)),
          errEnd(std::move(errEnd_)), out(std::move(out_)), leftovers(std::move(leftovers_))
    {
    }

    // Label shown by SCOPED_TRACE when a check of this row fails.
    const char* what;
    std::map<std::string, std::string> files;  // written before the run
    std::vector<std::string> directories;      // created before the run
    // Without the seed and the number of iterations, which the loop appends.
    std::vector<std::string> args;
    // Has to be the very end of standard error; what was printed before it is not compared.
    std::string errEnd;
    // If empty, standard output may be empty or end with the line that echoes the sequence;
    // otherwise it has to match in full.
    std::string out;
    std::vector<std::string> leftovers;  // what the failed run may leave behind
};

// Chains of three nucleotides are just long enough to be accepted, so a file made here can be
// refused for its number of chains alone.
std::string repeatedChains(int n)
{
    return pdbText(coarseChains(std::vector<std::string>(static_cast<size_t>(n), "GAC")));
}

// Takes and returns the residues by value, so calls can be nested to damage several residues. The
// index starts at 0: index 1 is the residue that the messages call 2. A name that is not present
// changes nothing.
std::vector<PdbResidue> withoutAtom(std::vector<PdbResidue> residues, size_t residue, const std::string& atom)
{
    std::vector<std::string>& names = residues[residue].atomNames;
    names.erase(std::remove(names.begin(), names.end(), atom), names.end());
    return residues;
}

// Nests in the same way as withoutAtom.
std::vector<PdbResidue> renamed(std::vector<PdbResidue> residues, size_t residue, const std::string& name)
{
    residues[residue].resName = name;
    return residues;
}

TEST(MarluneRunTest, EveryFailureIsNamedAndLeavesNoRunOutput)
{
    const std::string seq = "hairpin.seq";
    const std::string configError = "Error in reading configuration file for  ";
    // With "./" in front and "_01" behind, this makes 205 characters, above the limit of 199 that
    // the message names.
    const std::string longName(200, 'n');
    // Rows named after a setting put it into a file c and pass that with -c. Where the program
    // collects errors before it stops, a row breaks two things and expects both messages:
    // holes.pdb lacks atoms in residues 2 and 5. Limits are probed one step beyond, with 53 chains
    // against 52.
    const FailureCase cases[] = {
        {"unreadable pdb", {}, {}, {"-p", "missing.pdb"}, "\nreading input pdb file: missing.pdb\n",
         "error reading file: missing.pdb\n"},
        {"pdb without atoms", {{"empty.pdb", "REMARK    E = 1.0\nTER   \nEND   \n"}}, {}, {"-p", "empty.pdb"},
         "\ninput file: empty.pdb, contains no atoms, a proper pdb file is required\n"},
        {"missing atoms in several residues",
         {{"holes.pdb", pdbText(withoutAtom(withoutAtom(coarseChains({"GGGAC"}), 1, "C4'"), 4, "N1"))}},
         {},
         {"-p", "holes.pdb"},
         "missing atom (or wrong file format) _C4'|C4*_ in residue 2 chain A\n"
         "skipping initialization of current nucleotide due to error\n"
         "missing atom (or wrong file format) _N1_ in residue 5 chain A\n"
         "\nprogram terminated due to 2 error(s) found while reading file holes.pdb\n"},
        {"unknown residue names",
         {{"dna.pdb", pdbText(renamed(renamed(coarseChains({"GGGAC"}), 0, "DG"), 2, "GUA"))}},
         {},
         {"-P", "dna.pdb"},
         "unrecognized type of nucleotide, name: DG\nnucleotide not initiated\n"
         "unrecognized type of nucleotide, name: GUA\nnucleotide not initiated\n"
         "\nprogram terminated due to 2 error(s) found while reading file dna.pdb\n"},
        {"short chains",
         {{"short.pdb", pdbText(coarseChains({"GGG", "GA", "C"}))}},
         {},
         {"-p", "short.pdb"},
         "chain B is to short, terminal part cannot be properly initiated, chain has to be at least 3 nucleotides\n"
         "chain C is to short, terminal part cannot be properly initiated, chain has to be at least 3 nucleotides\n"
         "\nprogram terminated due to 2 error(s) found while reading file short.pdb\n"},
        {"53 chains", {{"many.pdb", repeatedChains(53)}}, {}, {"-p", "many.pdb"},
         "current version allows for simulations systems composed of max 52 chains\n"
         "number of chains found in pdb file: many.pdb is 53\n"},
        {"missing configuration file", {}, {}, {"-s", seq, "-c", "none.config"}, "Error in opening file none.config\n"},
        {"run field", {{"c", "INIT_TEMP warm"}}, {}, {"-s", seq, "-c", "c"}, configError + "INIT_TEMP\n"},
        {"iterations beyond int", {{"c", "NUMBER_OF_ITERATIONS 3000000000"}}, {}, {"-s", seq, "-c", "c"},
         configError + "NUMBER_OF_ITERATIONS\n"},
        {"energy weight", {{"c", "ETA_THETA_WEIGHT heavy"}}, {}, {"-s", seq, "-c", "c"},
         "Error in conversion to double variable ETA_THETA_WEIGTH configuration file for  ETA_THETA_WEIGHT\n"},
        {"limiting sphere", {{"c", "LIMITING_SPHERE_RADIUS"}}, {}, {"-s", seq, "-c", "c"},
         "Error in conversion to double variable LIMITING_SPHERE_RADIUS configuration file for  "
         "LIMITING_SPHERE_RADIUS\n"},
        {"restraint weight", {{"c", "SECOND_STRC_RESTRAINTS_WEIGHT x"}}, {}, {"-s", seq, "-c", "c"},
         "Error in conversion to double variable SECOND_STRC_RESTRAINTS_WEIGHT configuration file for  "
         "SECOND_STRC_RESTRAINTS_WEIGHT\n"},
        {"move fraction", {{"c", "FRACTION_OF_TWO_ATOMS_MOVES half"}}, {}, {"-s", seq, "-c", "c", "-E", "2"},
         "Error in conversion to double variable FRACTION_OF_TWO_ATOMS_MOVES configuration file for  "
         "FRACTION_OF_TWO_ATOMS_MOVES\n"},
        {"negative initial temperature", {{"c", "INIT_TEMP -1"}}, {}, {"-s", seq, "-c", "c"},
         "initial temperature (initTemp) has to be greater than 0, now initTemp is -1.000\n"},
        {"negative final temperature", {{"c", "FINAL_TEMP -0.5"}}, {}, {"-s", seq, "-c", "c"},
         "final temperature (finalTemp) has to be greater than 0, now initTemp is -0.500\n"},
        {"negative lowest replica temperature", {{"c", "FINAL_TEMP -0.5"}}, {}, {"-s", seq, "-c", "c", "-E", "3"},
         "replica exchange lowest temperature (finalTemp) has to be greater than 0, now finalTemp is -0.500\n"},
        {"one replica for a ladder", {{"c", "NUMBER_OF_REPLICAS 1"}}, {}, {"-s", seq, "-c", "c"},
         "NUMBER_OF_REPLICAS is 1: a temperature ladder needs at least 2 replicas\n"},
        {"ladder asked of an annealing run", {{"c", "TEMPERATURE_LADDER LENGTH"}}, {}, {"-s", seq, "-c", "c"},
         "a temperature ladder needs at least 2 replicas, the run has 1\n"},
        {"unknown ladder", {{"c", "TEMPERATURE_LADDER STEEP"}}, {}, {"-s", seq, "-c", "c", "-E", "3"},
         "TEMPERATURE_LADDER has to be followed by LINEAR, GEOMETRIC or LENGTH, now is: STEEP\n"},
        {"ladder spacing not above 0", {{"c", "TEMPERATURE_LADDER LENGTH LADDER_SPACING 0"}}, {},
         {"-s", seq, "-c", "c", "-E", "3"}, "LADDER_SPACING has to be finite and greater than 0, now is 0.000000\n"},
        {"exchange interval not dividing the write interval",
         {{"c", "TRA_WRITE_IN_EVERY_N_ITERATIONS 10 EXCHANGE_IN_EVERY_N_ITERATIONS 4"}}, {},
         {"-s", seq, "-c", "c", "-E", "3"},
         "EXCHANGE_IN_EVERY_N_ITERATIONS has to be a positive number that divides TRA_WRITE_IN_EVERY_N_ITERATIONS "
         "(10), now is 4\n"},
        {"exchange interval of 0", {{"c", "EXCHANGE_IN_EVERY_N_ITERATIONS 0"}}, {}, {"-s", seq, "-c", "c", "-E", "3"},
         "EXCHANGE_IN_EVERY_N_ITERATIONS has to be a positive number that divides TRA_WRITE_IN_EVERY_N_ITERATIONS "
         "(10), now is 0\n"},
        {"41 replicas", {}, {}, {"-s", seq, "-E", "41"},
         "If yes increase N_REPLICAS_LIMIT_WARNING (in Simulation) and recompile\n"},
        {"empty restraint file", {{"r", ""}}, {}, {"-s", seq, "-r", "r"},
         "no valid distance restraint was found in file r, perhaps format error\n"},
        {"output name ending in a slash", {}, {}, {"-s", seq, "-o", "out/"},
         "output after processing in RNAStructure::initializeOutput(char*) has length zero, its an empty string\n"},
        {"output name too long", {}, {}, {"-s", seq, "-o", longName, "-E", "2"},
         "output basename ./" + longName + "_01 is too long, it may have at most 199 characters\n"},
        {"trajectory cannot be written", {}, {"hairpin.seq.trafl"}, {"-s", seq},
         "cannot create file ./hairpin.seq.trafl: Is a directory\n", "", {"hairpin.seq.trafl"}},
        {"bonds cannot be written", {}, {"hairpin.seq.bonds"}, {"-s", seq},
         "cannot put file ./hairpin.seq.bonds in place: Is a directory\n", "", {"hairpin.seq.bonds", "hairpin.seq.trafl"}},
        {"pdb cannot be written", {}, {"x_02-000001.pdb"}, {"-s", seq, "-E", "2", "-o", "x"},
         "cannot put file ./x_02-000001.pdb in place: Is a directory\n", "",
         {"x_01-000001.pdb", "x_01-000001.ss_detected", "x_01.bonds", "x_01.trafl", "x_02-000001.pdb", "x_02.bonds",
          "x_02.trafl"}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir dir;
        copyExample(dir);
        // The listing starts from the two files of the example and grows by what the row writes
        // itself.
        std::vector<std::string> expected = {"hairpin.config", "hairpin.seq"};
        for (const auto& file : c.files) {
            dir.write(file.first, file.second);
            expected.push_back(file.first);
        }
        // A directory under the name of an output file makes that file impossible to write, even
        // for the superuser. It is not added to the expected names here, so a row has to list it
        // among its leftovers too.
        for (const std::string& directory : c.directories)
            ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
        expected.insert(expected.end(), c.leftovers.begin(), c.leftovers.end());
        // std::unique removes neighbouring duplicates only, so the sort has to come first.
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());

        std::vector<std::string> args = c.args;
        // A fixed seed and few iterations keep the rows that get as far as the simulation short
        // and repeatable.
        args.insert(args.end(), {"-R", "3", "-n", "20"});
        const ProgramResult result = runProgram(MARLUNE_BINARY, args);
        EXPECT_EQ(result.exitStatus, 1);
        // The message shows at most the last 600 characters; taking the minimum keeps the start
        // from wrapping below zero when there are fewer.
        EXPECT_TRUE(endsWith(result.err, c.errEnd)) << result.err.substr(result.err.size() - std::min<size_t>(600, result.err.size()));
        EXPECT_TRUE(c.out.empty() ? result.out.empty() || endsWith(result.out, HAIRPIN + "\n") : result.out == c.out)
            << result.out;
        // Equality works both ways: a stray output file fails the row, and so does an input that
        // has vanished.
        EXPECT_EQ(listDirectory("."), withData(expected));
    }
}

TEST(MarluneRunTest, UnwritableWorkingDirectoryStopsTheRun)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold back the superuser";
    ScopedWorkDir dir;
    copyExample(dir);
    // Files can still be read but no new ones created, so the run gets as far as opening its first
    // output. The example has to be copied in before this.
    ASSERT_EQ(chmod(".", 0555), 0);
    const ProgramResult result = runProgram(MARLUNE_BINARY, {"-s", "hairpin.seq", "-R", "3"});
    // Restored before the checks, and with no ASSERT in between, since leaving early would keep
    // the directory locked and its entries could not be removed.
    chmod(".", 0755);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(endsWith(result.err, "Error in opening output trajectory file ./hairpin.seq.trafl\n")) << result.err;
}

}  // namespace
