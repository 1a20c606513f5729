// The mmCIF reader fills the PDB reader's tables as a PDB file of the same
// atoms would; the writer's files read back with every field.
#ifdef MARLUNE_HAS_MMCIF

#include "files/MmcifFileName.h"
#include "files/MmcifWriter.h"
#include "files/T_read_pdb.h"
#include "support/WorkDirTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MmcifFilesTest : public WorkDirTest {};

// Coordinates may differ by a few units in the last place, whereas expectFields compares occupancy
// and B factor exactly.
void expectPosition(const Point3D& p, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.z, z);
}

// The PDB fields that a record carries.
struct AtomFields {
    int serial;
    const char* name;
    const char* resName;
    char chain;
    int resSeq;
    Point3D position;
    double occupancy;
    double bFactor;
};

void expectFields(const Atom& atom, const AtomFields& expected)
{
    EXPECT_EQ(atom.serial, expected.serial);
    // Names are compared with their padding, so " P  " and "P" count as different.
    EXPECT_STREQ(atom.name, expected.name);
    EXPECT_STREQ(atom.resName, expected.resName);
    EXPECT_EQ(atom.chainId, expected.chain);
    EXPECT_EQ(atom.resSeq, expected.resSeq);
    expectPosition(atom.coord, expected.position.x, expected.position.y, expected.position.z);
    EXPECT_EQ(atom.occupancy, expected.occupancy);
    EXPECT_EQ(atom.bFactor, expected.bFactor);
}

// The order of these sixteen items fixes the order of the values in each atom row; a new item
// needs a new value at the same place in each row.
const char* const HEADER =
    "data_test\nloop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
    "_atom_site.label_alt_id\n_atom_site.label_comp_id\n_atom_site.label_asym_id\n_atom_site.pdbx_PDB_ins_code\n_atom_site.Cartn_x\n"
    "_atom_site.Cartn_y\n_atom_site.Cartn_z\n_atom_site.occupancy\n_atom_site.B_iso_or_equiv\n"
    "_atom_site.auth_seq_id\n_atom_site.auth_asym_id\n_atom_site.pdbx_PDB_model_num\n";

TEST(MmcifFileNameTest, CifAndMmcifEndingsInAnyCase)
{
    for (const char* name : {"a.cif", "dir.x/A.CIF", "b.mmcif", "c.MmCif"})
        EXPECT_TRUE(isMmcifFileName(name)) << name;
    // The ending has to be the last one and include its dot, so the bare word cif and a.cif.gz are
    // both refused.
    for (const char* name : {"a.pdb", "cif", "a.cif.gz", "a.ent", ".cifx"})
        EXPECT_FALSE(isMmcifFileName(name)) << name;
}

TEST_F(MmcifFilesTest, AtomsResiduesAndChainsAsFromAPdbFile)
{
    // Serials of six digits and residue number 10001 are wider than the five and four columns a
    // PDB file has for them. The fourth and fifth rows differ in label_asym_id, C and D, but share
    // the auth_asym_id LONG, and it is the latter that makes them one chain.
    const std::string name = write(
        "three.cif", std::string(HEADER) +
                         "ATOM 120001 P P . G B ? -1234.567 2.5 3.25 0.50 12.75 10001 B 1\n"
                         "ATOM 120002 C \"C4'\" . G B ? 1.0 2.0 3.0 1.00 0.00 10001 B 1\n"
                         "ATOM 120003 P P . A B A 4.0 5.0 6.0 1.00 0.00 10001 B 1\n"
                         "ATOM 120004 P P . U C ? 7.0 8.0 9.0 1.00 0.00 7 LONG 1\n"
                         "ATOM 120005 MG MG . MG D ? 0.0 0.0 0.0 1.00 0.00 8 LONG 1\n"
                         "ATOM 9 P P . C E ? 0.0 0.0 0.0 1.00 0.00 1 A 2\n");
    T_read_pdb pdb;
    testing::internal::CaptureStderr();
    EXPECT_EQ(pdb.read_file(name.c_str()), 5);
    // A chain is kept as a single character, so LONG needs a replacement. A does not clash here:
    // the other chain read is B, and the row with chain A belongs to model 2.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "note: chain LONG of file three.cif is read as chain A\n");
    // The insertion code starts a residue of its own; the second model is not read.
    ASSERT_EQ(pdb.n_residues, 4);
    // Chain B holds residue 10001 and 10001 with insertion code A; chain LONG holds 7 and 8.
    ASSERT_EQ(pdb.n_chains, 2);
    EXPECT_EQ(pdb.get_n_residues_in_chain(0), 2);
    EXPECT_EQ(pdb.get_n_residues_in_chain(1), 2);
    EXPECT_EQ(pdb.get_chain_id(0), 'B');
    EXPECT_EQ(pdb.get_chain_id(1), 'A');

    // A one-letter element starts in the second of the four name columns, as in " P  ", while the
    // two letters of MG start in the first.
    expectFields(pdb.v_atoms[0], {120001, " P  ", "  G", 'B', 10001, Point3D(-1234.567, 2.5, 3.25), 0.5, 12.75});
    EXPECT_STREQ(pdb.v_atoms[1].name, " C4'");
    EXPECT_STREQ(pdb.v_atoms[4].name, "MG  ");

    Atom found;
    // The bar separates accepted spellings; the atom found is the C4' of the first residue.
    EXPECT_EQ(pdb.get_atom(&found, 0, "C4'|C4*"), 1);
    expectPosition(found.coord, 1.0, 2.0, 3.0);
}

TEST_F(MmcifFilesTest, WrittenAtomsReadBackWithEveryField)
{
    Atom p;
    p.setName(" P  ");
    p.setResName("  U");
    p.chainId = 'C';
    p.serial = 123456;
    p.resSeq = 54321;
    p.occupancy = 0.25;
    p.bFactor = 99.5;
    // Copying p keeps the chain, residue name and number, so the two atoms have to read back as
    // one residue.
    Atom c4 = p;
    c4.setName(" C4'");
    c4.serial = 123457;
    MmcifWriter writer("written.cif");
    writer.writeEnergy(-12.5);
    // The position is passed beside the atom, whose own coord is not set here, so the coordinates
    // read back must come from this argument.
    writer.add(p, Point3D(-12345.678, 0.001, 9999.999));
    writer.add(c4, Point3D(1.0, 2.0, 3.0));
    // Closed before reading, since rows could otherwise still be waiting in a buffer.
    writer.close();

    T_read_pdb pdb;
    ASSERT_EQ(pdb.read_file("written.cif"), 2);
    ASSERT_EQ(pdb.n_residues, 1);
    expectFields(pdb.v_atoms[0], {123456, " P  ", "  U", 'C', 54321, Point3D(-12345.678, 0.001, 9999.999), 0.25, 99.5});
    EXPECT_STREQ(pdb.v_atoms[1].name, " C4'");
    // The energy belongs to no atom, so it is looked for in the text itself, where -12.5 is
    // written with six decimals.
    EXPECT_NE(readFile("written.cif").find("_marlune.energy -12.500000\n"), std::string::npos);
}

}  // namespace

#endif
