#include "assembly/ModelAssembler.h"

#include "BasePairs.h"
#include "CoarseGrainedStructure.h"
#include "assembly/AssembledModelOutput.h"
#include "assembly/CrossingPairShortfall.h"
#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Ranges of the bond tables of the shipped data (data/README.md), A.
constexpr double P_C4_LOW = 2.15, P_C4_HIGH = 4.40;
constexpr double C4_P_LOW = 2.10, C4_P_HIGH = 4.55;

// A backbone that runs straight through a C4' (P, C4' and the next P in a
// line) leaves the frame of the nucleotide's base undefined: the simulator
// then places the base differently after every rigid move (degrees).
constexpr double STRAIGHTEST_C4_ANGLE = 170.0;

double backboneAngleAtC4(const PlacedModel& model, int i)
{
    const Point3D toP = model.atoms(i)[ATOM_P] - model.atoms(i)[ATOM_C4];
    const Point3D toNextP = model.atoms(i + 1)[ATOM_P] - model.atoms(i)[ATOM_C4];
    return std::acos(toP.dot(toNextP) / (toP.length() * toNextP.length())) * 180.0 / PI;
}

struct Case {
    const char* name;
    const char* sequence;  // one word per chain
    const char* brackets;
};

// Loops whose segment lengths the shipped library holds exactly, so that
// every unpaired nucleotide comes from a template or a free strand.
const Case CASES[] = {
    {"hairpin", "GGCACUUCGGUGCC", "(((((....)))))"},
    {"bulge", "GGACGCGCGAAAGCGCAGUCC", "((((((((....)))).))))"},
    {"internal loop and tails", "AAGGACAGCGCGAAAGCGCAGUCCAAA", "..((((.((((....)))).))))..."},
    {"three-way junction", "GGGAAGCGCGAAAGCGCAAACCAGGAAACUGGUCCC", "((((.((((....))))...((((....))))))))"},
    {"duplex of two chains", "GCAUGGC GCCAUGC", "((((((( )))))))"},
    {"two chains of a hairpin each", "GGGCGAAAGCCCAA AGCCUGAAAAGGCU", "((((....)))).. .((((....))))."},
};

class ModelAssemblerTest : public ::testing::Test {
protected:
    ScopedWorkDir dir{true, MARLUNE_SHIPPED_DATA_DIR};
    FragmentLibrary library = FragmentLibrary::read("./data/loop_fragments.data");

    AssemblyInput inputOf(const Case& c) const
    {
        dir.write("model.seq", std::string(c.sequence) + "\n");
        dir.write("model.ss", std::string(c.brackets) + "\n");
        return AssemblyInput::read("model.seq", "model.ss");
    }
};

TEST_F(ModelAssemblerTest, GivenPairsStandAsWatsonCrickPairsAndBondsStayInTheTablesRange)
{
    Ellipsoids_ReadAndStore ellipsoids("./data/ellipsoids_for_SS_3.data");
    for (const Case& c : CASES) {
        const AssemblyInput input = inputOf(c);
        ModelAssembler assembler(library);
        const PlacedModel model = assembler.assemble(input);
        for (const LoopRecord& record : assembler.records())
            ASSERT_TRUE(!record.templated || record.chosen.lengthDistance == 0) << c.name;
        writeAssembledModel("model.pdb", model);

        CoarseGrainedStructure structure("model.pdb", "model", ellipsoids);
        ASSERT_EQ(structure.size(), input.size()) << c.name;
        std::vector<int> all(input.size());
        for (int i = 0; i < input.size(); ++i)
            all[i] = i;
        const BasePairs pairs(structure, all);
        const std::vector<std::pair<int, int>>& found = pairs.list();
        for (int i = 0; i < input.size(); ++i) {
            if (input.partner[i] < i)
                continue;
            EXPECT_NE(std::find(found.begin(), found.end(), std::make_pair(i, input.partner[i])), found.end())
                << c.name << ": pair " << i + 1 << "-" << input.partner[i] + 1;
        }

        for (int i = 0; i < input.size(); ++i) {
            const double pc4 = model.atoms(i)[ATOM_P].distance(model.atoms(i)[ATOM_C4]);
            EXPECT_TRUE(pc4 >= P_C4_LOW && pc4 <= P_C4_HIGH) << c.name << ": P-C4' of " << i + 1 << " " << pc4;
            if (input.breaksAfter(i))
                continue;
            const double c4p = model.atoms(i)[ATOM_C4].distance(model.atoms(i + 1)[ATOM_P]);
            EXPECT_TRUE(c4p >= C4_P_LOW && c4p <= C4_P_HIGH) << c.name << ": C4'-P of " << i + 1 << " " << c4p;
        }
    }
}

// Unpaired nucleotides laid along a path (a loop longer than its template, a
// long tail, a loop across a chain break) zigzag: the backbone never runs
// straight through a C4'.
TEST_F(ModelAssemblerTest, StrandsLaidAlongAPathZigzag)
{
    const Case cases[] = {
        {"hairpin loop of 30", "GGCACAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAGUGCC", "(((((..............................)))))"},
        {"long tails", "AAAAAAAAAAAAGGCACUUCGGUGCCAAAAAAAAAAAA", "............(((((....)))))............"},
        {"hairpin across a chain break", "GGACGCGCGAAA GCGCAGUCC", "((((((((.... )))).))))"},
    };
    for (const Case& c : cases) {
        const AssemblyInput input = inputOf(c);
        ModelAssembler assembler(library);
        const PlacedModel model = assembler.assemble(input);
        for (int i = 0; i + 1 < input.size(); ++i) {
            if (!input.breaksAfter(i)) {
                EXPECT_LT(backboneAngleAtC4(model, i), STRAIGHTEST_C4_ANGLE) << c.name << ": nucleotide " << i + 1;
            }
        }
    }
}

// A loop of a kind the library lacks and a loop across a chain break have no
// template; the loops of the library's kinds take one of closest lengths.
TEST_F(ModelAssemblerTest, LoopsWithoutTemplateAreRecordedSo)
{
    const Case c = {"hairpin across a chain break inside a duplex", "GGACGCGCGAAA GCGCAGUCC",
                    "((((((((.... )))).))))"};
    ModelAssembler assembler(library);
    assembler.assemble(inputOf(c));
    ASSERT_EQ(assembler.records().size(), 2u);
    EXPECT_TRUE(assembler.records()[0].templated);
    EXPECT_FALSE(assembler.records()[1].templated);
    EXPECT_TRUE(assembler.records()[1].broken);
}

// A crossing pair between a hairpin loop and a junction's linker, which the
// template of closest lengths leaves far apart, gets a junction template that
// brings it at least twice as close; without it the default stays.
TEST_F(ModelAssemblerTest, CrossingPairsPickTheJunctionTemplateThatBringsThemCloser)
{
    const Case nested = {"three-way junction", "GGGAAGCGCGAAAGCGCAAACCAGGAAACUGGUCCC",
                         "((((.((((....))))...((((....))))))))"};
    const Case crossing = {"three-way junction with a crossing pair", nested.sequence,
                           "((((.((((....))))...((((....))))))))\n...........(.......)................"};
    const AssemblyInput nestedInput = inputOf(nested);
    ModelAssembler plain(library);
    const PlacedModel byNested = plain.assemble(nestedInput);
    const AssemblyInput crossingInput = inputOf(crossing);
    ASSERT_EQ(crossingInput.crossingPairs, (std::vector<std::pair<int, int>>{{11, 19}}));
    ModelAssembler steered(library);
    const PlacedModel bySteered = steered.assemble(crossingInput);

    ASSERT_EQ(plain.records().size(), steered.records().size());
    EXPECT_EQ(plain.records()[0].rank, 0);
    EXPECT_GT(steered.records()[0].rank, 0);
    for (size_t r = 1; r < steered.records().size(); ++r)
        EXPECT_EQ(steered.records()[r].rank, 0);
    EXPECT_LE(crossingPairShortfall(bySteered, crossingInput.crossingPairs),
              0.5 * crossingPairShortfall(byNested, crossingInput.crossingPairs));
}

// Two hairpins on two chains whose loops pair with each other: the second is
// set beside the first where those crossing pairs come closest to forming.
TEST_F(ModelAssemblerTest, CrossingPairsSetAPartAcrossAChainBreakWhereTheyReach)
{
    const Case nested = {"kissing hairpins", "GGGCGAAAGCCCAA AGCCUGAAAAGGCU", "((((....)))).. .((((....))))."};
    const Case kissing = {"kissing hairpins", nested.sequence,
                          "((((....)))).. .((((....)))).\n......((...... .....))......."};
    const AssemblyInput nestedInput = inputOf(nested);
    ModelAssembler plain(library);
    const PlacedModel apart = plain.assemble(nestedInput);
    const AssemblyInput kissingInput = inputOf(kissing);
    ASSERT_EQ(kissingInput.crossingPairs, (std::vector<std::pair<int, int>>{{7, 19}, {6, 20}}));
    ModelAssembler steered(library);
    const PlacedModel kissed = steered.assemble(kissingInput);
    const double before = crossingPairShortfall(apart, kissingInput.crossingPairs);
    ASSERT_GT(before, 5.0);
    EXPECT_LE(crossingPairShortfall(kissed, kissingInput.crossingPairs), 0.5 * before);
}

// A hairpin keeps its library loop's shape in the runs only where that shape
// can be trusted: a tetraloop, or a loop of the very bases of a library loop
// (closing pair included). Loops of other bases, and loops longer than the
// library's, are not held.
TEST_F(ModelAssemblerTest, TrustedHairpinsAreTetraloopsAndLoopsOfTheLibrarysVeryBases)
{
    const char* const BASES = "ACGU";
    const LoopFragment* seven = nullptr;
    for (const LoopFragment& loop : library.loops)
        if (loop.segmentLengths == std::vector<int>{7} && !seven)
            seven = &loop;
    ASSERT_NE(seven, nullptr);
    std::string copied;
    for (const FragmentNucleotide& n : seven->nucleotides)
        copied += BASES[n.baseType];
    // No library loop of seven holds this one's nine bases.
    const std::string other = "GCCCCCCCC";
    for (const LoopFragment& loop : library.loops) {
        if (loop.segmentLengths != std::vector<int>{7})
            continue;
        std::string bases;
        for (const FragmentNucleotide& n : loop.nucleotides)
            bases += BASES[n.baseType];
        ASSERT_NE(bases, other);
    }
    const std::string copiedHairpin = "GGG" + copied + "CCC", otherHairpin = "GGG" + other + "CCC";
    const auto run = [](int first, int last) {
        std::vector<int> nucleotides;
        for (int k = first; k <= last; ++k)
            nucleotides.push_back(k);
        return nucleotides;
    };
    const struct {
        Case input;
        std::vector<std::vector<int>> trusted;
    } cases[] = {
        {{"tetraloop", "GGCACUUCGGUGCC", "(((((....)))))"}, {run(4, 9)}},
        {{"loop of a library loop's bases", copiedHairpin.c_str(), "((((.......))))"}, {run(3, 11)}},
        {{"loop of other bases", otherHairpin.c_str(), "((((.......))))"}, {}},
        {{"loop longer than the library's", "GGCACAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAGUGCC",
          "(((((..............................)))))"},
         {}},
        {{"two tetraloops", "GGGCGAAAGCCCAA AGCCUGAAAAGGCU", "((((....)))).. .((((....))))."},
         {run(3, 8), run(18, 23)}},
    };
    for (const auto& c : cases) {
        ModelAssembler assembler(library);
        assembler.assemble(inputOf(c.input));
        EXPECT_EQ(assembler.trustedLoops(), c.trusted) << c.input.name;
    }
}

// An internal loop and a three-way junction keep their template's shape
// where the template has their very segment lengths and most of their bases,
// helix ends included: a copy of a library loop's bases is held, all its
// nucleotides (the helix ends and the segments, not the branch's inner
// pairs); the same loop with every base changed is not.
TEST_F(ModelAssemblerTest, TrustedInternalAndMultiBranchLoopsShareMostBasesWithTheirTemplate)
{
    for (const std::size_t segments : {2u, 3u}) {
        const LoopFragment* libraryLoop = nullptr;
        for (const LoopFragment& loop : library.loops)
            if (loop.segmentLengths.size() == segments && !libraryLoop)
                libraryLoop = &loop;
        ASSERT_NE(libraryLoop, nullptr);
        // The library loop's bases run: closing i, segment 0, the first
        // branch's pair, segment 1, ..., closing j. Each branch becomes a helix
        // of two pairs around a tetraloop.
        const auto build = [&](const char* bases, std::string& sequence, std::string& brackets,
                               std::vector<int>& loopNucleotides) {
            sequence = "GG";
            brackets = "((";
            std::size_t k = 0;
            const auto loopBase = [&](char bracket) {
                loopNucleotides.push_back(static_cast<int>(sequence.size()));
                sequence += bases[libraryLoop->nucleotides[k++].baseType];
                brackets += bracket;
            };
            loopBase('(');
            for (std::size_t s = 0; s < segments; ++s) {
                for (int t = 0; t < libraryLoop->segmentLengths[s]; ++t)
                    loopBase('.');
                if (s + 1 == segments)
                    break;
                loopBase('(');
                sequence += "CGAAAG";
                brackets += "(....)";
                loopBase(')');
            }
            loopBase(')');
            sequence += "CC";
            brackets += "))";
        };
        std::string copied, copiedBrackets, changed, changedBrackets;
        std::vector<int> loopNucleotides, unused;
        build("ACGU", copied, copiedBrackets, loopNucleotides);
        build("CGUA", changed, changedBrackets, unused);

        const auto trusted = [&](const std::string& sequence, const std::string& brackets) {
            ModelAssembler assembler(library);
            assembler.assemble(inputOf({"loop", sequence.c_str(), brackets.c_str()}));
            return assembler.trustedLoops();
        };
        const auto holds = [&](const std::vector<std::vector<int>>& loops) {
            return std::find(loops.begin(), loops.end(), loopNucleotides) != loops.end();
        };
        EXPECT_TRUE(holds(trusted(copied, copiedBrackets))) << copied << " " << copiedBrackets;
        EXPECT_FALSE(holds(trusted(changed, changedBrackets))) << changed << " " << changedBrackets;
    }
}

}  // namespace
