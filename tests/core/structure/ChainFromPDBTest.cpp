/*
 * Checks how a structure is read from a PDB file: a structure built from sequence is written as a
 * frame, sometimes edited as text, and read back through structureFromPDB. The readable files are
 * compared with the source structure or with single expected fields. Faulty ones are read inside
 * EXPECT_EXIT, where a child process takes the exit and its error output is matched. Nucleotide
 * entries count from 0 and include one dummy after each chain, whereas residue numbers in the
 * files count from 1 within a chain.
 */
#include "structure/RNAStructure.h"
#include "support/PdbText.h"
#include "support/TestSupport.h"
#include "core/structure/LiteralPattern.h"
#include "SequenceStructureTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ChainFromPDBTest : public SequenceStructureTest {};

std::unique_ptr<RNAStructure> structureFromPDB(const std::string& path, int useConstraints = 0)
{
    auto structure = std::make_unique<RNAStructure>();
    structure->seed = 7;
    // The seed and the random state are set before the file is read, so that each structure starts
    // from the same state.
    structure->randState = seededRand48State(7);
    structure->createFromPDB(path.c_str(), useConstraints);
    return structure;
}

// The structure built from sequence, written as the simulator writes a frame.
std::string writeSimulatorPdb(RNAStructure& s, const std::string& path)
{
    s.saveBestStructure();
    s.setOutputBasename("./model");
    s.writeOutputToPDB();
    // The frame's name follows from the basename set above, so the two must change together.
    // Renaming it lets a test choose its own file name.
    std::rename("model-000001.pdb", path.c_str());
    return path;
}

// PDB columns count from 1 and both ends are included: columns 23 to 26 become substr(22, 4). A
// line shorter than first - 1 characters makes substr throw.
std::string column(const std::string& line, size_t first, size_t last) { return line.substr(first - 1, last - first + 1); }

// Atom names are padded to four columns, so " P  " has to become "P" before it is compared.
std::string withoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The text with edit applied to the ATOM records of residue resSeq whose atom
// name (without blanks) is atomName; an empty atomName selects the residue.
std::string editRecords(const std::string& text, int resSeq, const std::string& atomName,
                        const std::function<void(std::string&)>& edit)
{
    std::istringstream in(text);
    std::string result;
    for (std::string line; std::getline(in, line);) {
        // The record type is tested first, so the number is not parsed from lines such as TER,
        // where stoi or substr could throw. A record that an edit has turned into HETATM is not
        // selected again by a later call.
        const bool selected = line.compare(0, 6, "ATOM  ") == 0 && std::stoi(column(line, 23, 26)) == resSeq &&
                              (atomName.empty() || withoutBlanks(column(line, 13, 16)) == atomName);
        if (selected)
            edit(line);
        // Blank lines are dropped, so an edit can delete a record by emptying it. An edit can also
        // add a record by putting a line break into the text.
        if (!line.empty())
            result += line + "\n";
    }
    return result;
}

void setOccupancy(std::string& line, double occupancy, double bFactor)
{
    char columns[16];
    std::snprintf(columns, sizeof(columns), "%6.2lf%6.2lf", occupancy, bFactor);
    // Offset 54 is column 55, where the two six-character fields begin: 0.5 and 2.0 give "  0.50
    // 2.00". Each number must fit its six characters, or the text written here would no longer be
    // 12 long.
    line.replace(54, 12, columns);
}

void expectNear(const Point3D& actual, const Point3D& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ChainFromPDBTest, SimulatorPdbReadsBackIntoTheSameStructure)
{
    // Chains of 7, 5 and 3 nucleotides give 15, and one dummy per chain makes 18 entries.
    const auto written = build("GGGAAAC CUUCG GAU");
    const auto s = structureFromPDB(writeSimulatorPdb(*written, "model.pdb"));

    ASSERT_EQ(s->numberOfChains, 3);
    ASSERT_EQ(s->numberOfNucleotides, 15);
    ASSERT_EQ(s->numberOfNucleotides_with_dummies, 18);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(s->chains[c].firstNucleotide, written->chains[c].firstNucleotide);
        EXPECT_EQ(s->chains[c].lastNucleotide, written->chains[c].lastNucleotide);
        // The last nucleotide links on to the dummy behind it, while the first has nothing before
        // it, so chains are not linked to each other.
        EXPECT_EQ(s->nucleotide(s->chains[c].lastNucleotide).next, &s->nucleotide(s->chains[c].lastNucleotide + 1));
        EXPECT_EQ(s->nucleotide(s->chains[c].firstNucleotide).prev, nullptr);
    }
    // The list holds five atoms per nucleotide and begins with those of the real nucleotides, so
    // the first 75 can be compared index by index.
    for (int a = 0; a < 5 * 15; ++a) {
        const Atom& got = *s->atoms[a];
        const Atom& want = *written->atoms[a];
        SCOPED_TRACE(a);
        EXPECT_STREQ(got.name, want.name);
        EXPECT_STREQ(got.resName, want.resName);
        EXPECT_EQ(got.chainId, want.chainId);
        EXPECT_EQ(got.resSeq, want.resSeq);
        EXPECT_EQ(got.serial, want.serial);
        // A PDB record keeps three decimals, so rounding alone may shift a coordinate by up to
        // 0.0005.
        expectNear(got.coord, want.coord, 5e-4);
        // The old position equals the one just read, so the structure starts with no move pending.
        EXPECT_EQ(got.coordOld.x, got.coord.x);
        EXPECT_EQ(got.fixed, 0);
    }
    for (int i = 0; i < s->numberOfNucleotides_with_dummies; ++i)
        EXPECT_EQ(s->nucleotide(i).baseType, written->nucleotide(i).baseType) << i;
    // The first nucleotide of chain B follows chain A's dummy.
    const Nucleotide_Base3Atoms& firstOfB = s->nucleotide(8);
    // Entry 8 has index 7 because index leaves out the dummies: seven nucleotides of chain A come
    // before it.
    EXPECT_EQ(firstOfB.index, 7);
    EXPECT_STREQ(firstOfB.atomMB.name, "MB");
    EXPECT_EQ(firstOfB.atomMB.resSeq, 1);
    EXPECT_EQ(firstOfB.atomMB.chainId, 'B');
    // Chain B starts with C, whose base type is 1, hence the second conformer set.
    EXPECT_EQ(firstOfB.baseConformers, s->conformers[1].get());
    EXPECT_NE(firstOfB.baseBaseHistograms[2], nullptr);
}

TEST_F(ChainFromPDBTest, FiftyTwoChainsAreTheLimit)
{
    // 52 chains use up the letters A to Z and a to z, so the last one is 'z'.
    std::string words;
    for (int c = 0; c < 52; ++c)
        words += "GAC ";
    const auto written = build(words);
    const auto s = structureFromPDB(writeSimulatorPdb(*written, "many.pdb"));
    ASSERT_EQ(s->numberOfChains, 52);
    EXPECT_EQ(s->nucleotide(s->chains[51].firstNucleotide).atomP.chainId, 'z');

    // The text for 53 chains is made directly, since building that many from sequence stops with
    // an error of its own.
    std::vector<std::string> chains(53, "GAC");
    dir.write("more.pdb", pdbText(coarseChains(chains)));
    // The closing "$" ties the message to the end of the error output, so nothing may be printed
    // after it.
    EXPECT_EXIT(structureFromPDB("more.pdb"), ::testing::ExitedWithCode(1),
                literalPattern("\nreading input pdb file: more.pdb\n"
                        "current version allows for simulations systems composed of max 52 chains\n"
                        "number of chains found in pdb file: more.pdb is 53\n") +
                    "$");
}

// The dummy continues the backbone by one more step: its P one
// C4'(i - 1) -> P(i) step beyond C4'(i), its C4' one P(i) -> C4'(i) step
// beyond that.
TEST_F(ChainFromPDBTest, DummyContinuesTheBackboneOfItsChain)
{
    const auto written = build("GGGAAAC CUUCG");
    const auto s = structureFromPDB(writeSimulatorPdb(*written, "model.pdb"));
    for (const ChainRecord& chain : s->chains) {
        const Nucleotide_Base3Atoms& last = s->nucleotide(chain.lastNucleotide);
        const Nucleotide_Base3Atoms& beforeLast = s->nucleotide(chain.lastNucleotide - 1);
        const Nucleotide_Base3Atoms& dummy = s->nucleotide(chain.lastNucleotide + 1);
        // Both steps are copied as vectors, not only as lengths, so the dummy also keeps the
        // direction of the chain. The first step needs the nucleotide before the last one.
        const Point3D p = last.atomC4.coord + (last.atomP.coord - beforeLast.atomC4.coord);
        const Point3D c4 = p + (last.atomC4.coord - last.atomP.coord);
        expectNear(dummy.atomP.coord, p, 1e-12);
        expectNear(dummy.atomP.coordOld, p, 1e-12);
        expectNear(dummy.atomC4.coord, c4, 1e-12);
        expectNear(dummy.atomC4.coordOld, c4, 1e-12);
        EXPECT_EQ(dummy.baseType, -1);
        EXPECT_EQ(dummy.prev, &last);
        EXPECT_EQ(dummy.next, nullptr);
        // The last nucleotide's torsions see a regular backbone, not the origin.
        EXPECT_NEAR(last.atomC4.coord.distance(dummy.atomP.coord), beforeLast.atomC4.coord.distance(last.atomP.coord),
                    1e-9);
    }
}

TEST_F(ChainFromPDBTest, AcceptedNameVariants)
{
    const auto written = build("GGGAAAC");
    const std::string original = readFile(writeSimulatorPdb(*written, "model.pdb"));
    // Each row names a residue by its number from 1 and checks the entry one lower: residue 2 is
    // nucleotide(1). The HETATM row expects serial 16 because three residues of five atoms come
    // before residue 4. The doubled atom repeats the first 30 columns and adds three coordinates
    // of eight columns each, so a reader that kept the second copy would show x = 9.
    const struct {
        const char* what;
        int resSeq;
        const char* atom;
        std::function<void(std::string&)> edit;
        std::function<void(const RNAStructure&)> check;
    } cases[] = {
        {"residue rG", 2, "", [](std::string& l) { l.replace(17, 3, " rG"); },
         [](const RNAStructure& s) { EXPECT_EQ(s.nucleotide(1).baseType, 2); }},
        {"residue rA", 5, "", [](std::string& l) { l.replace(17, 3, " rA"); },
         [](const RNAStructure& s) { EXPECT_EQ(s.nucleotide(4).baseType, 0); }},
        {"atom C4*", 3, "C4'", [](std::string& l) { l.replace(12, 4, " C4*"); },
         [](const RNAStructure& s) { EXPECT_STREQ(s.nucleotide(2).atomC4.name, " C4*"); }},
        {"HETATM record", 4, "", [](std::string& l) { l.replace(0, 6, "HETATM"); },
         [](const RNAStructure& s) { EXPECT_EQ(s.nucleotide(3).atomP.serial, 16); }},
        {"doubled atom, first kept", 6, "C2", [](std::string& l) { l += "\n" + l.substr(0, 30) + "   9.000   9.000   9.000"; },
         [](const RNAStructure& s) { EXPECT_NE(s.nucleotide(5).atomC2.coord.x, 9.0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case edits the original text, so the edits do not pile up.
        dir.write("edited.pdb", editRecords(original, c.resSeq, c.atom, c.edit));
        const auto s = structureFromPDB("edited.pdb");
        // The count proves that the variant was neither dropped nor read as an extra residue.
        ASSERT_EQ(s->numberOfNucleotides, 7);
        c.check(*s);
    }
}

TEST_F(ChainFromPDBTest, EveryFaultyResidueIsReportedBeforeTheRunStops)
{
    // The list runs on through both chains, so indices 1, 3 and 4 are residues 2, 4 and 5 of chain
    // A. Chain B has two residues, one fewer than a chain needs. The expected text shows that
    // reading goes on after each fault and stops at the end with one count.
    std::vector<PdbResidue> residues = coarseChains({"GGGGGG", "GC"});
    residues[1].atomNames.erase(residues[1].atomNames.begin());                 // residue 2: no P
    residues[3].atomNames.resize(3);                                          // residue 4: no C2, no C6
    residues[4].resName = "GUA";                                              // residue 5: unknown name
    dir.write("bad.pdb", pdbText(residues));
    EXPECT_EXIT(structureFromPDB("bad.pdb"), ::testing::ExitedWithCode(1),
                literalPattern("(in case of error messages nucleotide numbering starts from 1)\n"
                        "missing atom (or wrong file format) _P_ in residue 2 chain A\n"
                        "skipping initialization of current nucleotide due to error\n"
                        "missing atom (or wrong file format) _C2_ in residue 4 chain A\n"
                        "missing atom (or wrong file format) _C6_ in residue 4 chain A\n"
                        "unrecognized type of nucleotide, name: GUA\n"
                        "nucleotide not initiated\n"
                        "chain B is to short, terminal part cannot be properly initiated, chain has to be at least 3 "
                        "nucleotides\n"
                        "\nprogram terminated due to 4 error(s) found while reading file bad.pdb\n") +
                    "$");
}

TEST_F(ChainFromPDBTest, WaterAfterTheRnaCountsAsFaultyNucleotides)
{
    // The two waters follow in chain A as residues 4 and 5, so the reader counts 3 + 2 = 5
    // nucleotides. Each lacks P and C4', which makes four errors. Their missing base atoms are not
    // reported, because a residue without its backbone atoms is skipped first.
    std::vector<PdbResidue> residues = coarseChains({"GAC"});
    residues.push_back({"HOH", 'A', 4, {"O"}});
    residues.push_back({"HOH", 'A', 5, {"O"}});
    dir.write("wet.pdb", pdbText(residues));
    const std::string water = "missing atom (or wrong file format) _P_ in residue %d chain A\n"
                              "missing atom (or wrong file format) _C4'|C4*_ in residue %d chain A\n"
                              "skipping initialization of current nucleotide due to error\n";
    char expected[1024];
    // The text for one water takes its residue number twice, so the doubled text needs four
    // numbers in this order.
    std::snprintf(expected, sizeof(expected), (water + water).c_str(), 4, 4, 5, 5);
    // The ".*" passes over whatever is printed between the count and the first error.
    EXPECT_EXIT(structureFromPDB("wet.pdb"), ::testing::ExitedWithCode(1),
                literalPattern("number of read nucleotides: 5\n") + ".*" + literalPattern(expected) +
                    literalPattern("\nprogram terminated due to 4 error(s) found while reading file wet.pdb\n") + "$");
}

TEST_F(ChainFromPDBTest, OccupancyHoldsAtomsOnlyWithPositionConstraints)
{
    const auto written = build("GGGAAAC");
    std::string text = readFile(writeSimulatorPdb(*written, "model.pdb"));
    // Each call edits the result of the one before, so the five changes end up in one file. They
    // cover a frozen P, a C4' with a partial hold, two frozen base atoms and a negative occupancy.
    text = editRecords(text, 2, "P", [](std::string& l) { setOccupancy(l, 0.0, 0.0); });
    text = editRecords(text, 3, "C4'", [](std::string& l) { setOccupancy(l, 0.5, 2.0); });
    text = editRecords(text, 5, "N9", [](std::string& l) { setOccupancy(l, 0.0, 0.0); });
    text = editRecords(text, 7, "C2", [](std::string& l) { setOccupancy(l, 0.0, 0.0); });
    text = editRecords(text, 1, "P", [](std::string& l) { setOccupancy(l, -0.5, 0.0); });
    dir.write("held.pdb", text);

    // The same file read without constraints must leave every atom free, whatever its occupancy.
    const auto free = structureFromPDB("held.pdb", 0);
    for (const Atom* atom : free->atoms) {
        EXPECT_EQ(atom->fixed, 0);
        EXPECT_EQ(atom->coordInitial_ptr, nullptr);
    }

    const auto held = structureFromPDB("held.pdb", 1);
    // Lists the fixed atoms as entry number, from 0, and atom name: the P of residue 2 becomes
    // "1P". A dummy is listed by that word in place of its atom name.
    auto fixedAtoms = [&held]() {
        std::vector<std::string> names;
        for (int i = 0; i < held->numberOfNucleotides_with_dummies; ++i) {
            Nucleotide_Base3Atoms& n = held->nucleotide(i);
            for (Atom* atom : {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46})
                if (atom->fixed)
                    names.push_back(std::to_string(i) + (held->isDummy(i) ? "dummy" : withoutBlanks(atom->name)));
        }
        return names;
    };
    // A frozen base also freezes its C4' and P and the next P (after the
    // last nucleotide, the dummy's).
    EXPECT_EQ(fixedAtoms(), (std::vector<std::string>{"1P", "4P", "4C4'", "4N9", "5P", "6P", "6C4'", "6C2", "7dummy"}));

    Atom& anchored = held->nucleotide(2).atomC4;
    ASSERT_NE(anchored.coordInitial_ptr, nullptr);
    EXPECT_EQ(anchored.coordInitial_ptr->x, anchored.coord.x);
    // The atom with occupancy 0.5 is the only one with a start position to be held to; the frozen
    // atoms and the one with occupancy -0.5 have none.
    for (const Atom* atom : held->atoms)
        EXPECT_EQ(atom->coordInitial_ptr != nullptr, atom == &anchored);
    const Point3D start = anchored.coord;
    // The atom was given a B-factor of 2.0. A shift of 1.5 stays below it and costs nothing, while
    // the shift of 3.0 goes 1.0 beyond it and costs 1.0. Both are measured from the same start.
    anchored.coord = start + Point3D(1.5, 0.0, 0.0);
    EXPECT_EQ(anchored.calcPositionConstraintsEnergyAfter(), 0.0);
    anchored.coord = start + Point3D(0.0, 3.0, 0.0);
    EXPECT_NEAR(anchored.calcPositionConstraintsEnergyAfter(), 1.0, 1e-9);
}

}  // namespace
