/*
 * Tests check_atoms on small hand-made templates. namedAtoms builds the atoms, and checkCapturing
 * passes pointers to them, returning the number of mismatches and the text printed to standard
 * error.
 */
#include "TrajectoryConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Atoms with the given names and serials 1, 2, ... as the template table holds them.
std::vector<Atom> namedAtoms(const std::vector<const char*>& names)
{
    std::vector<Atom> atoms(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        atoms[i].setName(names[i]);
        // Serials run one ahead of the index, so a message that mixed up the two numbers would
        // fail the comparison.
        atoms[i].serial = static_cast<int>(i) + 1;
    }
    return atoms;
}

int checkCapturing(std::vector<Atom>& atoms, std::string& messages)
{
    // The table holds pointers into atoms, which therefore must not be resized while it is in use.
    std::vector<Atom*> table;
    for (Atom& atom : atoms)
        table.push_back(&atom);
    ::testing::internal::CaptureStderr();
    const int mismatches = check_atoms(table);
    messages = ::testing::internal::GetCapturedStderr();
    return mismatches;
}

TEST(TrajectoryConverterTest, TemplateAtomsMustFollowTheTrajectoryOrder)
{
    std::string messages;
    // Either nitrogen and either C4' spelling; the two last atoms of a nucleotide are not examined.
    std::vector<Atom> inOrder =
        namedAtoms({" P  ", " C4'", " N9 ", " C2 ", " C6 ", "P", " C4*", " N1 ", " O2 ", " XX "});
    EXPECT_EQ(checkCapturing(inOrder, messages), 0);
    EXPECT_EQ(messages, "");

    // Five atoms make a nucleotide. The swapped C4' and P at indices 0 and 1 count as two
    // mismatches, and N3 at index 5 + 2 = 7 is the third; C2 and C4 at 8 and 9 are not looked at.
    std::vector<Atom> shuffled =
        namedAtoms({" C4'", " P  ", " N9 ", " C2 ", " C6 ", " P  ", " C4'", " N3 ", " C2 ", " C4 "});
    EXPECT_EQ(checkCapturing(shuffled, messages), 3);
    EXPECT_EQ(messages,
              "program expects atom \"P\" (instead of C4') at this positon (table index 0, atom number in file 1)\n"
              "program expects atom \"C4'\" or \"C4*\" (instead of P) at this position (table index 1, atom number "
              "in file 2)\n"
              "program expects atom \"N1\" or \"N9\" (instead of N3) at this position (table index 7, atom number in "
              "file 8)\n");
}

}  // namespace
