#include "nucleotide/Atom.h"

#include <gtest/gtest.h>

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

TEST(AtomTest, PDBRecordWidensWithWideValues)
{
    Atom atom;
    atom.serial = 12345;
    atom.setName(" C4 ");
    atom.setResName("  U");
    atom.chainId = 'z';
    atom.resSeq = 9999;
    atom.occupancy = 0.5;
    atom.bFactor = 99.99;
    FILE* file = std::tmpfile();
    atom.writeToPDB(file, {-123.25, 0.5, 1234.5});
    std::rewind(file);
    char line[128] = {0};
    ASSERT_NE(std::fgets(line, sizeof(line), file), nullptr);
    std::fclose(file);
    EXPECT_EQ(std::string(line), "ATOM  12345  C4    U z9999    -123.250   0.5001234.500  0.50 99.99\n");
}

}  // namespace
