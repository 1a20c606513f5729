#include "structure/ConfirmedPairEnergies.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// A kept pair energy counts while neither nucleotide took a new confirmed
// position, or while the last change of both was the same rigid motion: a
// value that one nucleotide's motion made stale must never be found.

namespace {

constexpr int NUCLEOTIDES = 12;
constexpr int LOW = 3;
constexpr int HIGH = 5;
constexpr double ENERGY = -1.25;

// One confirmation (first..last, rigidly rigidFirst..rigidLast), or else a
// look-up of the pair or a renewal of its stamps.
struct Step {
    enum Action { CONFIRM, LOOK_UP, RENEW };
    int first;
    int last;
    int rigidFirst = 0;
    int rigidLast = -1;
    Action action = CONFIRM;
};

Step lookUp() { return {0, -1, 0, -1, Step::LOOK_UP}; }
Step renew() { return {0, -1, 0, -1, Step::RENEW}; }

struct KeptCase {
    const char* name;
    std::vector<Step> steps;
    bool kept;
};

std::ostream& operator<<(std::ostream& out, const KeptCase& c) { return out << c.name; }

class ConfirmedPairEnergiesTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(ConfirmedPairEnergiesTest, KeptWhileThePairKeepsItsShape)
{
    ConfirmedPairEnergies energies;
    energies.allocate(NUCLEOTIDES);
    energies.keepExVolume(LOW, HIGH, ENERGY);
    energies.keepBaseBase(HIGH, LOW, 2.0 * ENERGY);
    for (const Step& step : GetParam().steps) {
        double ignored = 0.0;
        if (step.action == Step::LOOK_UP)
            energies.keptExVolume(LOW, HIGH, ignored);
        else if (step.action == Step::RENEW)
            energies.renewCarried(HIGH, LOW);
        else
            energies.forget(step.first, step.last, step.rigidFirst, step.rigidLast);
    }
    double exVolume = 0.0;
    double baseBase = 0.0;
    EXPECT_EQ(energies.keptExVolume(HIGH, LOW, exVolume), GetParam().kept);
    EXPECT_EQ(energies.keptBaseBase(LOW, HIGH, baseBase), GetParam().kept);
    if (GetParam().kept) {
        EXPECT_EQ(exVolume, ENERGY);
        EXPECT_EQ(baseBase, 2.0 * ENERGY);
    }
}

const KeptCase CASES[] = {
    {"OthersMoved", {{0, 2}, {6, 11, 7, 10}}, true},
    {"OneMoved", {{HIGH, HIGH}}, false},
    {"BothMovedNotRigidly", {{2, 6}}, false},
    {"BothCarriedByOneBody", {{2, 6, 3, 5}}, true},
    {"CarriedInTurnAfterALookUp", {{2, 6, 3, 5}, lookUp(), {1, 7, 2, 6}}, true},
    {"CarriedInTurnAfterARenewal", {{2, 6, 3, 5}, renew(), {1, 7, 2, 6}}, true},
    {"OneCarriedThenRenewed", {{2, 6, 3, 4}, renew()}, false},
    {"OneCarriedTheOtherMovedWithIt", {{2, 6, 3, 4}}, false},
    {"CarriedThenOneMoved", {{2, 6, 3, 5}, {HIGH, HIGH}}, false},
    {"CarriedThenOneCarriedAlone", {{2, 6, 3, 5}, {4, 6, 5, 5}}, false},
    {"EachCarriedByItsOwnBody", {{2, 3, 3, 3}, {5, 6, 5, 5}}, false},
    {"OneCarriedAloneThenBothTogether", {{2, 4, 3, 3}, {2, 6, 3, 5}}, false},
    {"CarriedThenAllForgotten", {{2, 6, 3, 5}, {0, NUCLEOTIDES - 1}}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ConfirmedPairEnergiesTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

}  // namespace
