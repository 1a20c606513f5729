/*
 * Checks how an all-atom nucleotide is built from a coarse-grained one. A model first takes its
 * atom names from the base type and then the coordinates and frames of its source. After that the
 * backbone is fitted from a conformer library and the base atoms are placed from a fixed geometry,
 * each bound by pointer before the call. The libraries are generated from the source nucleotide
 * itself, so a conformer can be made to fit perfectly and the chosen one recognized by a marker.
 * The remaining tests cover numbering, residue fields, written records and the exits on unusable
 * libraries.
 */
#include "nucleotide/Nucleotide_Base3Atoms_AA.h"

#include "geometry/Arccos.h"
#include "support/WorkDirTest.h"
#include "tables/RNAConformers_ReadAndStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tolerance for values that should agree apart from rounding in the transforms and their inverses.
constexpr double EXACT = 1e-9;

void expectNear(const Point3D& actual, const Point3D& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, EXACT) << what;
    EXPECT_NEAR(actual.y, expected.y, EXACT) << what;
    EXPECT_NEAR(actual.z, expected.z, EXACT) << what;
}

// One conformer line with angles, numbers written so that they read back exactly.
std::string conformerLine(double eta, double theta, const std::vector<Point3D>& points)
{
    // Three numbers at 17 significant digits take at most 24 characters each, with three spaces
    // and the terminator 76, so 96 is enough.
    char number[96];
    std::snprintf(number, sizeof(number), "%.17g %.17g", eta, theta);
    std::string line = number;
    for (const Point3D& p : points) {
        std::snprintf(number, sizeof(number), " %.17g %.17g %.17g", p.x, p.y, p.z);
        line += number;
    }
    return line;
}

// The reader expects the number of conformers on the first line, so it is taken from the list and
// cannot disagree with it.
std::string libraryText(const std::vector<std::string>& lines)
{
    std::string text = std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The suite works in one temporary directory with the data link.
class AllAtomNucleotideTest : public WorkDirTest {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class and the test framework calls only
        // this one, so the base setup must be called explicitly.
        WorkDirTest::SetUpTestSuite();
        initRemoteFunctions();
    }

    // Three linked nucleotides A, G, U, then the chain's dummy, in general
    // positions, initialized as the structure builders do.
    void SetUp() override
    {
        WorkDirTest::SetUp();
        const int types[] = {0, 2, 3};
        for (int k = 0; k < 3; ++k) {
            Nucleotide_Base3Atoms& n = cg[k];
            n.baseType = types[k];
            n.index = k;
            // The links point into the fixture's array, and the third nucleotide links to the
            // dummy in the fourth place.
            n.next = &cg[k + 1];
            cg[k + 1].prev = &n;
            n.atomP.coord = Point3D(6.0 * k, 0.0, 0.5 * k);
            n.atomC4.coord = Point3D(6.0 * k + 3.0, 2.0, 0.0);
            n.atomN.coord = Point3D(6.0 * k + 3.0, 4.0, 1.0);
            n.atomC2.coord = Point3D(6.0 * k + 4.0, 5.0, 1.5);
            n.atomC46.coord = Point3D(6.0 * k + 2.0, 5.5, 1.2);
        }
        // The dummy needs a P because the last real nucleotide is fitted against the P of its next
        // one.
        cg[3].atomP.coord = Point3D(18.0, 0.3, 0.8);
        // A separate pass, so that the positions and links of the whole chain are in place before
        // the first nucleotide is initialized.
        for (int k = 0; k < 3; ++k)
            cg[k].initialize();
    }

    static std::unique_ptr<RNAConformers_ReadAndStore> library(const std::string& name, const std::string& text,
                                                               int bins)
    {
        // Written first, because the constructor reads the file by name. The same number of bins
        // is used for eta and theta.
        write(name, text);
        return std::make_unique<RNAConformers_ReadAndStore>(name.c_str(), bins, bins);
    }

    // The all-atom model of nucleotide k, with its atoms named and this frame copied.
    Nucleotide_Base3Atoms_AA model(int k)
    {
        Nucleotide_Base3Atoms_AA aa;
        aa.init_typeRelated(&cg[k]);
        aa.init_coordsRelated(&cg[k]);
        return aa;
    }

    // Fourteen points that fit nucleotide k exactly (score 0), the points
    // that are not scored all at marker.
    std::vector<Point3D> exactFit(int k, const Point3D& marker)
    {
        Nucleotide_Base3Atoms_AA aa = model(k);
        std::vector<Point3D> points(14, marker);
        points[0] = aa.calcLocalPointFromGlobal(cg[k].atomP.coord);
        points[5] = aa.calcLocalPointFromGlobal(cg[k].atomC4.coord);
        points[12] = aa.calcLocalPointFromGlobal(cg[k].atomN.coord);
        points[13] = aa.calcLocalPointFromGlobal(cg[k].next->atomP.coord);
        return points;
    }

    // The marker of the conformer that the fit chose, read back from the OP1 atom.
    static double chosenMarker(Nucleotide_Base3Atoms_AA& aa)
    {
        return aa.calcLocalPointFromGlobal(aa.v_backboneAtoms[1].coord).x;
    }

    std::array<Nucleotide_Base3Atoms, 4> cg;
};

// Each type has the same 12 backbone atoms followed by its own base atoms, and type -1 has the
// backbone alone. renumberAtoms returns the next free serial: an A starting at 101 uses 22 numbers
// and returns 123.
TEST_F(AllAtomNucleotideTest, EachResidueHasItsNamedAtomsAndNumbersThemOnwards)
{
    const struct {
        int baseType;
        const char* const* baseNames;
        std::size_t baseCount;
    } cases[] = {{0, v_A_atoms, 10}, {1, v_C_atoms, 8}, {2, v_G_atoms, 11}, {3, v_U_atoms, 8}, {-1, nullptr, 0}};
    for (const auto& c : cases) {
        Nucleotide_Base3Atoms source;
        source.baseType = c.baseType;
        Nucleotide_Base3Atoms_AA aa;
        aa.init_typeRelated(&source);
        EXPECT_EQ(aa.baseType, c.baseType);
        ASSERT_EQ(aa.v_backboneAtoms.size(), 12u);
        ASSERT_EQ(aa.v_baseAtoms.size(), c.baseCount) << c.baseType;
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_STREQ(aa.v_backboneAtoms[i].name, v_backbone_atoms[i]);
        for (std::size_t i = 0; i < c.baseCount; ++i)
            EXPECT_STREQ(aa.v_baseAtoms[i].name, c.baseNames[i]);

        const int atoms = static_cast<int>(12 + c.baseCount);
        EXPECT_EQ(aa.renumberAtoms(101), 101 + atoms);
        for (int i = 0; i < atoms; ++i) {
            // Serials run through the backbone first and go on into the base without a gap.
            const Atom& atom = i < 12 ? aa.v_backboneAtoms[i] : aa.v_baseAtoms[i - 12];
            EXPECT_EQ(atom.serial, 101 + i);
        }
    }
    EXPECT_STREQ(v_backbone_atoms[0], " P  ");
    EXPECT_STREQ(v_backbone_atoms[5], " C4'");
}

// Both pointers are set on the source, so finding them null in the model shows that they were left
// out and not merely unset. Libraries must therefore be bound to each model separately.
TEST_F(AllAtomNucleotideTest, CopiesTheFrameButNeitherAnchorsNorTables)
{
    cg[1].atomP.coordInitial_ptr = std::make_unique<Point3D>(1.0, 2.0, 3.0);
    auto conformers = library("one", libraryText({conformerLine(1.0, 1.0, exactFit(1, Point3D()))}), 10);
    cg[1].baseConformers = conformers.get();

    Nucleotide_Base3Atoms_AA aa = model(1);
    EXPECT_EQ(aa.index, 1);
    EXPECT_EQ(aa.next, &cg[2]);
    EXPECT_EQ(aa.prev, &cg[0]);
    EXPECT_EQ(aa.atomP.coordInitial_ptr, nullptr);
    EXPECT_EQ(aa.baseConformers, nullptr);
    expectNear(aa.atomMB.coord, cg[1].atomMB.coord, "MB");
    expectNear(aa.frameY, cg[1].frameY, "frame");
    expectNear(aa.pairV2, cg[1].pairV2, "pairing frame");
    // The transforms invert each other in the copied frame.
    const Point3D p(1.5, -2.0, 0.25);
    expectNear(aa.calcGlobalPointFromLocal(aa.calcLocalPointFromGlobal(p)), p, "round trip");
}

TEST_F(AllAtomNucleotideTest, ChoosesTheNearestConformerOfTheBinAndTheEarlierOfEqualScores)
{
    const double eta = cg[1].calcAngleEta();
    const double theta = cg[1].calcAngleTheta();
    std::vector<Point3D> offByOne = exactFit(1, Point3D(10.0, 0.0, 0.0));
    // Shifts the P by 1 along the local x axis, so this conformer stands in the right bin but
    // scores worse than the exact ones.
    offByOne[0].x += 1.0;
    // A perfect fit in another bin comes first in the file: the bin decides.
    const double otherEta = eta < 3.0 ? eta + 3.0 : eta - 3.0;
    auto conformers = library("backbone",
                              libraryText({conformerLine(otherEta, theta, exactFit(1, Point3D(40.0, 0.0, 0.0))),
                                           conformerLine(eta, theta, offByOne),
                                           conformerLine(eta, theta, exactFit(1, Point3D(20.0, 0.0, 0.0))),
                                           conformerLine(eta, theta, exactFit(1, Point3D(30.0, 0.0, 0.0)))}),
                              10);
    Nucleotide_Base3Atoms_AA aa = model(1);
    aa.backboneConformers = conformers.get();
    aa.fitBackboneAtoms();
    // Marker 40 is in the wrong bin and 10 fits worse; 20 and 30 both score 0, so the earlier one
    // wins.
    EXPECT_NEAR(chosenMarker(aa), 20.0, EXACT);
    // The chosen conformer fits exactly: its P and C4' land on the coarse-grained ones.
    expectNear(aa.v_backboneAtoms[0].coord, cg[1].atomP.coord, "P");
    expectNear(aa.v_backboneAtoms[5].coord, cg[1].atomC4.coord, "C4'");
    // The fit sets the current, saved and confirmed copies together, so a later read of any of
    // them gives the fitted position.
    for (const Atom& atom : aa.v_backboneAtoms) {
        expectNear(atom.coordSaved, atom.coord, "best copy");
        expectNear(atom.coordOld, atom.coord, "confirmed copy");
    }
}

// A nucleotide at an end of the chain lacks a neighbour, so the usual choice by its own angles
// does not apply. The last one searches the whole library, the first one uses a fixed bin.
TEST_F(AllAtomNucleotideTest, ChainEndsChooseFromTheWholeLibraryOrTheDefaultBin)
{
    // The last nucleotide: its one perfect fit stands in a bin of its own.
    auto last = library("last", libraryText({conformerLine(6.2, 6.2, exactFit(2, Point3D(5.0, 0.0, 0.0)))}), 10);
    // Makes sure that the nucleotide's own angles do not fall into bin 9, 9, where the conformer
    // stands. Otherwise a search of one bin would find it too and the test would show nothing.
    ASSERT_FALSE(last->calc_i_bbAngleEta(cg[2].calcAngleEta()) == 9 &&
                 last->calc_i_bbAngleTheta(cg[2].calcAngleTheta()) == 9);
    Nucleotide_Base3Atoms_AA end = model(2);
    end.backboneConformers = last.get();
    end.fitBackboneAtoms();
    EXPECT_NEAR(chosenMarker(end), 5.0, EXACT);
    expectNear(end.v_backboneAtoms[0].coord, cg[2].atomP.coord, "P of the last nucleotide");

    // The first nucleotide has no eta and theta: 2.9 and 3.7 pick eta bin 4 and theta bin 5.
    auto first = library("first",
                         libraryText({conformerLine(2.0, 3.2, exactFit(0, Point3D(6.0, 0.0, 0.0))),
                                      conformerLine(2.6, 3.2, exactFit(0, Point3D(7.0, 0.0, 0.0)))}),
                         10);
    Nucleotide_Base3Atoms_AA start = model(0);
    start.backboneConformers = first.get();
    start.fitBackboneAtoms();
    EXPECT_NEAR(chosenMarker(start), 7.0, EXACT);

    // The dummy has no next nucleotide and is left alone.
    Nucleotide_Base3Atoms_AA dummy = model(3);
    // No library is bound to this model, so both calls must return before they look at one.
    dummy.fitBackboneAtoms();
    dummy.restoreBaseAtoms();
    expectNear(dummy.v_backboneAtoms[0].coord, Point3D(), "dummy");
}

TEST_F(AllAtomNucleotideTest, BaseAtomsArePlacedInThePairingFrame)
{
    std::string points;
    // Point i is (0.5 i, 1 - i, 0.25 i), for example (1, -1, 0.5) for i = 2. The three coordinates
    // differ, so swapped axes would be noticed. Eleven points match the atoms of a G.
    for (int i = 0; i < 11; ++i)
        points += " " + std::to_string(0.5 * i) + " " + std::to_string(1.0 - i) + " " + std::to_string(0.25 * i);
    // The leading space is cut off. A base geometry is a single entry without angles, so one bin
    // is enough.
    auto geometry = library("G_geometry", "1\n" + points.substr(1) + "\n", 1);
    Nucleotide_Base3Atoms_AA aa = model(1);
    aa.baseCoords = geometry.get();
    aa.restoreBaseAtoms();
    const Nucleotide_Base3Atoms& n = cg[1];
    for (int i = 0; i < 11; ++i) {
        // The origin is the middle point and the axes are the pairing vectors, not the local frame
        // that the backbone fit uses.
        const Point3D expected = n.atomMB.coord + n.pairV1 * (0.5 * i) + n.pairV2 * (1.0 - i) + n.pairV3 * (0.25 * i);
        expectNear(aa.v_baseAtoms[i].coord, expected, aa.v_baseAtoms[i].name);
        expectNear(aa.v_baseAtoms[i].coordSaved, expected, "best copy");
        expectNear(aa.v_baseAtoms[i].coordOld, expected, "confirmed copy");
    }
}

// Backbone atoms take the residue name, chain, number, occupancy and B-factor from C4', base atoms
// take them from N. The two sources get different values here so that each record shows where its
// fields came from.
TEST_F(AllAtomNucleotideTest, AtomsTakeTheResidueFieldsAndAreWrittenAtTheirCurrentPositions)
{
    Nucleotide_Base3Atoms& n = cg[2];
    n.atomC4.setResName("  U");
    n.atomC4.chainId = 'B';
    n.atomC4.resSeq = 7;
    n.atomC4.occupancy = 0.5;
    n.atomC4.bFactor = 2.0;
    n.atomN.setResName("  X");
    n.atomN.chainId = 'C';
    n.atomN.resSeq = 8;
    n.atomN.occupancy = 1.0;
    n.atomN.bFactor = 3.0;
    Nucleotide_Base3Atoms_AA aa = model(2);
    aa.assignAtomsProperties();
    // The 12 backbone atoms get 40 to 51 and the 8 base atoms of the U get 52 to 59.
    aa.renumberAtoms(40);
    aa.v_backboneAtoms[0].coord = Point3D(1.0, -2.0, 3.5);
    // This must not be printed: the all-atom model writes its current positions, whereas the
    // coarse-grained writer uses the saved ones.
    aa.v_backboneAtoms[0].coordSaved = Point3D(9.0, 9.0, 9.0);
    // The last base atom, which becomes record 12 + 7 = 19.
    aa.v_baseAtoms[7].coord = Point3D(-10.25, 0.0, 100.0);

    FILE* file = std::tmpfile();
    aa.writeToPDB(file);
    std::rewind(file);
    std::vector<std::string> lines;
    // Longer than a complete record, so each fgets call returns exactly one line.
    char buffer[128];
    while (std::fgets(buffer, sizeof(buffer), file))
        lines.push_back(buffer);
    std::fclose(file);

    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "ATOM     40  P     U B   7       1.000  -2.000   3.500  0.50  2.00\n");
    EXPECT_EQ(lines[5].substr(0, 30), "ATOM     45  C4'   U B   7    ");
    EXPECT_EQ(lines[12].substr(0, 30), "ATOM     52  N1    X C   8    ");
    EXPECT_EQ(lines[19], "ATOM     59  C6    X C   8     -10.250   0.000 100.000  1.00  3.00\n");
}

// Each checked statement runs in a child process, so its exit leaves this test and the model
// intact for the next case. The messages are regular expressions matched against stderr, hence the
// escaped parentheses.
TEST_F(AllAtomNucleotideTest, LibrariesThatCannotServeEndTheProgram)
{
    std::vector<Point3D> thirteen = exactFit(1, Point3D());
    // Drops the P of the next nucleotide, leaving 13 of the 14 points a conformer needs.
    thirteen.pop_back();
    const double eta = cg[1].calcAngleEta();
    const double theta = cg[1].calcAngleTheta();
    // Uses the nucleotide's own eta and theta, so the short conformer stands in the bin that is
    // searched and its size gets checked.
    auto shortConformer = library("short", libraryText({conformerLine(eta, theta, thirteen)}), 10);
    auto empty = library("empty", "0\n", 10);
    std::string tenPoints;
    for (int i = 0; i < 10; ++i)
        tenPoints += " 0 0 " + std::to_string(i);
    // A valid geometry with one point too few for a G, which has 11 base atoms.
    auto tenPointBase = library("ten", "1\n" + tenPoints.substr(1) + "\n", 1);

    Nucleotide_Base3Atoms_AA aa = model(1);  // a G: 11 base atoms
    aa.backboneConformers = shortConformer.get();
    EXPECT_EXIT(aa.fitBackboneAtoms(), ::testing::ExitedWithCode(1),
                "void Nucleotide_Base3Atoms_AA::fitBackboneAtoms\\(\\): number of atoms in backbone conformer "
                "should be: 14 but is: 13\n");
    aa.backboneConformers = empty.get();
    EXPECT_EXIT(aa.fitBackboneAtoms(), ::testing::ExitedWithCode(1),
                "void Nucleotide_Base3Atoms_AA::fitBackboneAtoms\\(\\): there are no backbone conformers for "
                "current context\n");
    aa.baseCoords = empty.get();
    EXPECT_EXIT(aa.restoreBaseAtoms(), ::testing::ExitedWithCode(1),
                "void Nucleotide_Base3Atoms_AA::restoreBaseAtoms\\(\\): there are no backbone conformers for "
                "current context\n");
    aa.baseCoords = tenPointBase.get();
    EXPECT_EXIT(aa.restoreBaseAtoms(), ::testing::ExitedWithCode(1),
                "void Nucleotide_Base3Atoms_AA::restoreBaseAtoms\\(\\): number of atoms in v_points_ptr and "
                "v_baseAtoms doesn't match: 10 != 11\n");
}

}  // namespace
