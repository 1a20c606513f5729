/*
 * Builds the restrained structure that the restraint tests share, feeds it restraint files written
 * from texts, and brings it to a settled state. build comes first, then readRestraints, which ends
 * in settle.
 */
#include "RestraintStructureTest.h"

#include "core/structure/LiteralPattern.h"
#include "core/structure/RunReadyStructure.h"

// Both texts cover 22 nucleotides: counted from 1, 1 to 6 pair with 22 to 17, and 10 and 11 with
// 16 and 15.
const char* const HAIRPIN = "GGGCGCAAGCCUUCGGGCGCCC";
const char* const HAIRPIN_BRACKETS = "((((((...((...))))))))\n";

void RestraintStructureTest::build(const std::string& chains, uint64_t seed, double temperature)
{
    setUpLikeARun(s, chains, seed, temperature);
}

void RestraintStructureTest::readRestraints(const std::string& distances, const std::string& brackets)
{
    // An empty text skips its reader, yet settle() below runs in either case.
    if (!distances.empty())
        s.initDistanceRestraints(write("test.restraints", distances).c_str());
    if (!brackets.empty())
        s.initSecondStrcRestraints(write("test.ss", brackets).c_str());
    settle();
}

void RestraintStructureTest::settle()
{
    recomputeEnergy(s);
    s.saveBestStructure();
    // Confirms every entry, dummies included, hence the last index is the count less one.
    s.confirmMove(stretch(0, s.numberOfNucleotides_with_dummies - 1));
}

Range RestraintStructureTest::stretch(int first, int last)
{
    Range range;
    range.first = range.pairFirst = first;
    range.last = range.pairLast = last;
    return range;
}

int RestraintStructureTest::restraintObjects() const
{
    int count = 0;
    for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i)
        count += static_cast<int>(s.nucleotide(i).restraints.size());
    return count;
}

std::string endingWith(const std::string& text) { return literalPattern(text) + "$"; }

::testing::AssertionResult contains(const std::string& text, const std::string& part)
{
    if (text.find(part) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" is not in \"" << text << "\"";
}
