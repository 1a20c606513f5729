/*
 * Runs the built viewer program on small files and checks its exit status, its messages and the
 * page it writes. The fixture writes a template, a native structure and a trajectory of two
 * frames, and the tests add to them or damage them. When the build gives no path to the program,
 * the tests are skipped. The failure cases also check that a page already on disk stays as it was.
 */
#include "ViewTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

#ifdef MARLUNE_VIEW_BINARY
const char* const VIEW = MARLUNE_VIEW_BINARY;
#else
const char* const VIEW = nullptr;
#endif

const std::string OLD_PAGE = "an earlier page\n";

class ViewProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so no test reaches runProgram
        // with a null path.
        if (!VIEW)
            GTEST_SKIP() << "Marlune_view is not built here (npm was not found when the build was configured)";
        dir.write("template.pdb", coarseGrainedPdb(openHairpin()));
        dir.write("native.pdb", coarseGrainedPdb(pairedHairpin()));
        dir.write("run.trafl", trajectoryText({openHairpin(), pairedHairpin()}));
    }

    ScopedWorkDir dir;
};

TEST_F(ViewProgramTest, WritesOnePageOfTheRun)
{
    // No output name is given here, so the page takes its name from the trajectory: run.trafl
    // gives run.html.
    const ProgramResult result = runProgram(VIEW, {"-n", "native.pdb", "template.pdb", "run.trafl"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("page run.html written: 2 frame(s) of 9 nucleotide(s)"), std::string::npos) << result.err;
    const std::string page = readFile("run.html");
    // A reverse search limited to position 0 matches only at the start, so this asks whether the
    // page begins with the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    // The comma is part of the search, so that a count such as 20 would not pass for 2.
    EXPECT_NE(page.find("\"frames\":2,"), std::string::npos);
    EXPECT_NE(page.find("\"nativePairsFormed\":[0,3]"), std::string::npos);
    EXPECT_NE(page.find("$3Dmol"), std::string::npos);  // the viewer library is in the page
    EXPECT_EQ(page.find("@RUN_DATA@"), std::string::npos);
}

TEST_F(ViewProgramTest, TornLastFrameIsLeftOutWithAWarning)
{
    const std::string whole = readFile("run.trafl");
    // Cuts the final line end and the four characters before it, so the second frame is torn and
    // one frame remains.
    dir.write("run.trafl", whole.substr(0, whole.size() - 5));
    const ProgramResult result = runProgram(VIEW, {"-o", "page.html", "template.pdb", "run.trafl"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("warning: the last line of file run.trafl has no line end"), std::string::npos)
        << result.err;
    EXPECT_NE(readFile("page.html").find("\"frames\":1,"), std::string::npos);
}

// Every bad input ends the program with status 1 and its message, and leaves
// the page that was there before as it was.
TEST_F(ViewProgramTest, BadInputLeavesNoPage)
{
    // Four nucleotides give 20 positions, against the 45 the nine-residue template needs.
    dir.write("short.trafl", trajectoryText({pairedChain("GGAU", {})}));
    dir.write("empty.trafl", "");
    // The header takes 33 characters, so this keeps it whole and cuts the position line after 7
    // characters; no complete frame is left.
    dir.write("torn.trafl", trajectoryText({openHairpin()}).substr(0, 40));
    dir.write("other.pdb", coarseGrainedPdb(pairedChain("GGAU", {})));
    std::vector<PlacedResidue> renumbered = pairedHairpin();
    // The numbers become 101 to 109, none of which occurs in the template.
    for (PlacedResidue& r : renumbered)
        r.number += 100;
    dir.write("renumbered.pdb", coarseGrainedPdb(renumbered));
    // The three all-atom files fail for different reasons: the first name does not tell its frame,
    // the second names frame 5 of a trajectory of two, and the third names an existing frame but
    // holds 4 nucleotides instead of 9.
    dir.write("run-2_AA.pdb", coarseGrainedPdb(pairedHairpin()));
    dir.write("run-000005_AA.pdb", coarseGrainedPdb(pairedHairpin()));
    dir.write("run-000002_AA.pdb", coarseGrainedPdb(pairedChain("GGAU", {})));

    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"template.pdb", "short.trafl"},
         "the trajectory short.trafl does not match the template template.pdb: its frame 1 holds 20 positions, the "
         "template needs 45 (five per nucleotide)\n"},
        {{"template.pdb", "run.trafl", "short.trafl"}, "the trajectory short.trafl does not match the template"},
        {{"other.pdb", "run.trafl"}, "the trajectory run.trafl does not match the template other.pdb"},
        {{"template.pdb", "empty.trafl"}, "the trajectory file empty.trafl holds no complete frame\n"},
        {{"template.pdb", "torn.trafl"}, "the trajectory file torn.trafl holds no complete frame\n"},
        {{"template.pdb", "missing.trafl"}, "cannot read the trajectory file missing.trafl\n"},
        {{"missing.pdb", "run.trafl"}, "cannot read the template file missing.pdb\n"},
        {{"-n", "renumbered.pdb", "template.pdb", "run.trafl"},
         "the template shares 0 nucleotide(s) with the native structure renumbered.pdb"},
        {{"-a", "run-2_AA.pdb", "template.pdb", "run.trafl"},
         "cannot tell which frame the all-atom file run-2_AA.pdb shows"},
        {{"-a", "run-000005_AA.pdb", "template.pdb", "run.trafl"},
         "the all-atom file run-000005_AA.pdb shows frame 5, but the trajectory run.trafl holds 2 frame(s)\n"},
        {{"-a", "run-000002_AA.pdb", "template.pdb", "run.trafl"},
         "the all-atom file run-000002_AA.pdb holds 4 nucleotide(s), the template 9\n"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, so that a page spoilt by one case cannot affect the check of
        // the next.
        dir.write("page.html", OLD_PAGE);
        std::vector<std::string> args = {"-o", "page.html"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult result = runProgram(VIEW, args);
        EXPECT_EQ(result.exitStatus, 1) << c.message;
        // Searched for rather than compared whole, because some entries hold just the beginning of
        // the message.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(readFile("page.html"), OLD_PAGE) << c.message;
    }
}

}  // namespace
