#include "assembly/BaseSubstitution.h"

#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BaseSubstitutionTest : public ::testing::Test {
protected:
    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
    FragmentLibrary library = FragmentLibrary::read("./data/loop_fragments.data");
    Ellipsoids_ReadAndStore ellipsoids{"./data/ellipsoids_for_SS_3.data"};

    // A model nucleotide of that type at those atoms, with its frames and ellipsoids.
    void place(Nucleotide_Base3Atoms& n, Nucleotide_Base3Atoms& next, int type, const NucleotideAtoms& atoms)
    {
        n.baseType = type;
        n.next = &next;
        Atom* written[PSEUDO_ATOMS] = {&n.atomP, &n.atomC4, &n.atomN, &n.atomC2, &n.atomC46};
        for (int a = 0; a < PSEUDO_ATOMS; ++a)
            written[a]->coord = atoms[a];
        n.calcMiddlePoint();
        n.calcPairingVectors();
        n.assignEllipsoidPtrs(&ellipsoids);
    }
};

// The mean pair of every Watson-Crick kind, its two bases changed to those
// of every other, stands as a Watson-Crick pair of the new kind by the
// programs' contact test (from both bases): the new bases keep the old ones'
// planes and glycosidic bonds, in the right hand. (A G-U wobble pair is
// shifted against them, so it is left out.)
TEST_F(BaseSubstitutionTest, EveryWatsonCrickPairTakesTheBasesOfEveryOther)
{
    const std::vector<int> watsonCrick = {HelixStepTable::pairKind(0, 3), HelixStepTable::pairKind(1, 2),
                                          HelixStepTable::pairKind(2, 1), HelixStepTable::pairKind(3, 0)};
    for (int from : watsonCrick) {
        const std::vector<FragmentNucleotide>& pair = library.pairs[from];
        ASSERT_EQ(pair.size(), 2u);
        for (int to : watsonCrick) {
            const std::array<int, 2> bases = HelixStepTable::basesOfKind(to);
            Nucleotide_Base3Atoms a, b, dummy;
            place(a, dummy, bases[0], substituteBase(pair[0].atoms, pair[0].baseType, bases[0], library.baseShapes));
            place(b, dummy, bases[1], substituteBase(pair[1].atoms, pair[1].baseType, bases[1], library.baseShapes));
            const std::string name = std::string(1, v_baseType2fastaName[pair[0].baseType]) +
                                     v_baseType2fastaName[pair[1].baseType] + " as " + v_baseType2fastaName[bases[0]] +
                                     v_baseType2fastaName[bases[1]];
            EXPECT_TRUE(a.isInWWContact(&b, 1)) << name;
        }
    }
}

TEST_F(BaseSubstitutionTest, ABaseOfTheSameKindStaysAsItIs)
{
    const NucleotideAtoms& g = library.pairs[HelixStepTable::pairKind(2, 1)][0].atoms;
    const NucleotideAtoms asA = substituteBase(g, 2, 0, library.baseShapes);
    for (int atom = 0; atom < PSEUDO_ATOMS; ++atom)
        EXPECT_EQ(asA[atom].distance(g[atom]), 0.0);
    const NucleotideAtoms asU = substituteBase(g, 2, 3, library.baseShapes);
    for (int atom : {ATOM_P, ATOM_C4, ATOM_N})
        EXPECT_EQ(asU[atom].distance(g[atom]), 0.0);
    EXPECT_GT(asU[ATOM_C46].distance(g[ATOM_C46]), 1.0);
}

}  // namespace
