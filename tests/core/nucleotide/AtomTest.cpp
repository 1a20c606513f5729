#include "nucleotide/Atom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

TEST(AtomTest, PositionConstraintIsFreeWithinTheBFactorRadius)
{
    Atom atom;
    atom.coordInitial_ptr = std::make_unique<Point3D>(1, 1, 1);
    atom.bFactor = 2.0;
    atom.coord = {3, 1, 1};
    atom.coordOld = {1, 1, 3.5};
    EXPECT_DOUBLE_EQ(atom.calcPositionConstraintsEnergyAfter(), 0.0);
    EXPECT_DOUBLE_EQ(atom.calcPositionConstraintsEnergyBefore(), 0.25);

    const Atom copy(atom);
    EXPECT_EQ(copy.coordInitial_ptr, nullptr);
    EXPECT_DOUBLE_EQ(copy.calcPositionConstraintsEnergyBefore(), 0.0);
}

// An atom with the PDB fields of its record.
Atom recordAtom(int serial, const char* name, char chainId, int resSeq, double occupancy, double bFactor)
{
    Atom atom;
    atom.serial = serial;
    atom.setName(name);
    atom.setResName("  U");
    atom.chainId = chainId;
    atom.resSeq = resSeq;
    atom.occupancy = occupancy;
    atom.bFactor = bFactor;
    return atom;
}

TEST(AtomTest, PDBRecordFillsItsColumnsWithTheWidestValues)
{
    const Atom atom = recordAtom(12345, " C4 ", 'z', 9999, 0.5, 99.99);
    FILE* file = std::tmpfile();
    atom.writeToPDB(file, {-123.25, 0.5, 1234.5});
    std::rewind(file);
    char line[128] = {0};
    ASSERT_NE(std::fgets(line, sizeof(line), file), nullptr);
    std::fclose(file);
    EXPECT_EQ(std::string(line), "ATOM  12345  C4    U z9999    -123.250   0.5001234.500  0.50 99.99\n");
}

// A value wider than its columns used to widen the record, which then read
// back wrong (x 12345.678 as 12345.67, y and z shifted): such a record is
// refused with a message that names the atom.
TEST(AtomTest, PDBRecordThatDoesNotFitItsColumnsIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Atom atom = recordAtom(12, " C4'", 'B', 7, 1.0, 0.0);
    const Point3D wide[] = {{12345.678, 0, 0}, {0, -1000.0, 0}, {0, 0, 1e300}, {0, 0, std::nan("")}};
    for (const Point3D& position : wide)
        EXPECT_EXIT(atom.writeToPDB(stdout, position), ::testing::ExitedWithCode(1),
                    "atom 12 \\( C4' of residue 7, chain B\\) at .* does not fit the columns of a PDB record: "
                    "coordinates run from -999.999 to 9999.999 A\n");
    atom.serial = 100000;
    EXPECT_EXIT(atom.writeToPDB(stdout, {1, 2, 3}), ::testing::ExitedWithCode(1), "atom 100000 ");
}

}  // namespace
