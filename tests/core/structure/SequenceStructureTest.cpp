/*
 * Supplies the shared set-up of the structure tests: building a structure from chain words,
 * confirming its whole array, and reading the local energy terms expected on the initial circle.
 * The expected terms are looked up in the structure's own tables at the geometry of one
 * nucleotide, so tests need no table values written into them.
 */
#include "SequenceStructureTest.h"

#include "geometry/Arccos.h"

void SequenceStructureTest::SetUp()
{
    // The threadsafe style starts the test program afresh for each death test instead of going on
    // from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    initRemoteFunctions();
}

std::unique_ptr<RNAStructure> SequenceStructureTest::build(const std::string& words)
{
    auto s = std::make_unique<RNAStructure>();
    s->createFromSequence(dir.write("chains.seq", words + "\n").c_str());
    return s;
}

Range SequenceStructureTest::wholeArray(const RNAStructure& s)
{
    Range range;
    range.first = 0;
    range.last = s.numberOfNucleotides_with_dummies - 1;
    range.pairFirst = 0;
    range.pairLast = range.last;
    return range;
}

void SequenceStructureTest::confirmAll(RNAStructure& s) { s.confirmMove(wholeArray(s)); }

UniformLocalTerms uniformLocalTerms(RNAStructure& s)
{
    // Entries f to f + 2 are read without a check, so the first chain needs at least three
    // nucleotides.
    const int f = s.chains[0].firstNucleotide;
    const Nucleotide_Base3Atoms& n = s.nucleotide(f);
    const Point3D& pSecond = s.nucleotide(f + 1).atomP.coord;
    const Point3D& c4Second = s.nucleotide(f + 1).atomC4.coord;
    const Point3D& pThird = s.nucleotide(f + 2).atomP.coord;
    // Eta turns about the P-C4' bond of the second nucleotide and theta about its C4'-P bond, so
    // both need atoms of the neighbours on either side.
    const double eta = n.atomC4.coord.torsionalAngle(pSecond, c4Second, pThird);
    const double theta = pSecond.torsionalAngle(c4Second, pThird, s.nucleotide(f + 2).atomC4.coord);

    UniformLocalTerms terms;
    terms.bondPC4 = s.distPC.get_value_linear_extrapol(static_cast<float>(n.distPC4));
    terms.bondC4P = s.distCP.get_value_linear_extrapol(static_cast<float>(n.distC4P));
    terms.angleAtC4 = s.anglePCP.get_value_linear_extrapol(static_cast<float>(n.angleC4));
    terms.angleAtP = s.angleCPC.get_value_linear_extrapol(static_cast<float>(n.angleP));
    terms.etaTheta = s.etaTheta.get_value(static_cast<float>(eta), static_cast<float>(theta));
    return terms;
}
