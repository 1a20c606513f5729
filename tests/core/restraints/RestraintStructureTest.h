#pragma once

#include "restraints/RNAStructureWithRestraints.h"
#include "support/WorkDirTest.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

// The example hairpin and its bracket structure.
extern const char* const HAIRPIN;
extern const char* const HAIRPIN_BRACKETS;

// A death-test pattern for output that ends with text.
std::string endingWith(const std::string& text);
// Whether text holds part.
::testing::AssertionResult contains(const std::string& text, const std::string& part);

// A structure with restraints, set up as a run sets it up (chains built, total
// energy, best structure saved, everything confirmed), in the suite's working
// directory, where the tests write their restraint files.
class RestraintStructureTest : public WorkDirTest {
protected:
    void build(const std::string& chains, uint64_t seed = 7, double temperature = 1.0);
    // Reads the restraint files given as texts (an empty text: no file).
    void readRestraints(const std::string& distances, const std::string& brackets = "");
    // Recomputes the total energy, saves the best structure and confirms
    // everything, as the set-up does once the restraints are read.
    void settle();
    // The range of a move of nucleotides first..last.
    static Range stretch(int first, int last);
    // The number of restraint objects, over all nucleotides.
    int restraintObjects() const;
    // The nucleotides (lower first) of every relation of kind Kind.
    template <typename Kind>
    std::set<std::pair<int, int>> relationsOf() const
    {
        std::set<std::pair<int, int>> found;
        for (int i = 0; i < s.numberOfNucleotides_with_dummies; ++i)
            for (const auto& r : s.nucleotide(i).restraints)
                if (dynamic_cast<const Kind*>(r.get()))
                    found.insert(std::minmax(r->nuclIndex_1, r->nuclIndex_2));
        return found;
    }

    RNAStructureWithRestraints s;
};
