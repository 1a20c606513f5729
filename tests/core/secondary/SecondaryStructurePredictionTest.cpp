/*
 * Checks the folding code against brute force: on chains small enough to list every nested
 * structure, the minimum, the partition function and the pair probabilities summed one structure
 * at a time must match those from the tables. Both sides take their energies from the same model,
 * so agreement shows that the tables count each structure once, not that the energy parameters are
 * right. Hand-summed energies, impossible structures and refused input are covered by the
 * remaining tests.
 */
#include "secondary/FoldingTables.h"
#include "secondary/SecondaryStructurePrediction.h"
#include "secondary/StructureFreeEnergy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Every nested structure of the model, built pair by pair from the left.
void enumerateStructures(const NearestNeighbourEnergy& model, const std::function<void(const Pairs&)>& visit)
{
    const int n = model.length();
    Pairs pairs;
    // Fills positions from..to (a region closed on the right by `to`).
    std::function<void(int, int, const std::function<void()>&)> region =
        [&](int from, int to, const std::function<void()>& then) {
            // An empty region is finished, so control passes to whatever still has to be filled;
            // the outermost continuation is the visit itself.
            if (from > to) {
                then();
                return;
            }
            region(from + 1, to, then);  // from unpaired
            // Starts at the direct neighbour because two chains are numbered as one, and across
            // the break neighbours may pair; canPair decides.
            for (int l = from + 1; l <= to; ++l) {
                if (!model.canPair(from, l))
                    continue;
                pairs.emplace_back(from, l);
                // Position from is either unpaired or paired with exactly one l, so no structure
                // comes up twice. With from 0, l 5 and to 8, the inside 1..4 is filled first, then
                // 6..8 for each filling of it. The pair stays on the list until both are
                // exhausted.
                region(from + 1, l - 1, [&] { region(l + 1, to, then); });
                pairs.pop_back();
            }
        };
    region(0, n - 1, [&] { visit(pairs); });
}

struct Ensemble {
    double minimum = std::numeric_limits<double>::infinity();
    double partition = 0.0;
    // Summed weight of the structures holding each pair; divided by partition it is the pair's
    // probability. Pairs found in no structure of finite energy have no entry.
    std::map<std::pair<int, int>, double> pairWeight;
};

Ensemble enumerateEnsemble(const NearestNeighbourEnergy& model)
{
    Ensemble ensemble;
    enumerateStructures(model, [&](const Pairs& pairs) {
        const double e = freeEnergyOfStructure(model, pairs);
        if (std::isinf(e))
            return;
        const double w = std::exp(-e / NearestNeighbourEnergy::RT);
        ensemble.minimum = std::min(ensemble.minimum, e);
        ensemble.partition += w;
        for (const auto& pair : pairs)
            ensemble.pairWeight[pair] += w;
    });
    return ensemble;
}

// Chains with hairpins, bulges, interior and multi-branch loops, G-U pairs
// and, for two chains, pairs across the break and hairpins beside it.
const std::vector<std::vector<std::string>> SMALL_CASES = {
    {"GGGAAACCCUUCGGG"},
    {"GCAUGGAAACUAGCAAUGC"},
    {"GGUCAGCAAAGCUGACC"},
    {"GGACAAGUCAGGAAACCUGG"},
    {"GCGAUUC", "GAAUCGC"},
    {"GGAAACC", "GGUUUCC"},
    {"CGUAGAAUCUAC", "GUG"},
};

TEST(SecondaryStructurePrediction, TablesAgreeWithEveryStructureEnumerated)
{
    for (const std::vector<std::string>& chains : SMALL_CASES) {
        SCOPED_TRACE(chains[0]);
        const NearestNeighbourEnergy model = nearestNeighbourModelOf(chains);
        const Ensemble ensemble = enumerateEnsemble(model);

        const PredictedSecondaryStructure prediction = predictSecondaryStructure(model);
        EXPECT_NEAR(prediction.minimumFreeEnergy, ensemble.minimum, 1e-9);
        // The pairs are scored again rather than compared with a listed structure, since several
        // structures may share the minimum.
        EXPECT_NEAR(freeEnergyOfStructure(model, prediction.minimumFreeEnergyPairs), ensemble.minimum, 1e-9);

        const double scale = 0.9;
        const InsideTables<PartitionFunctionAlgebra> inside(model, PartitionFunctionAlgebra(scale, model.length()));
        // The tables carry one factor of scale per nucleotide, so a chain of 15 is divided by
        // 0.9^15. Pair probabilities are ratios and need no such correction.
        const double partition = inside.value(inside.whole()) / std::pow(scale, model.length());
        EXPECT_NEAR(partition / ensemble.partition, 1.0, 1e-12);
        const OutsideTables outside(inside);
        for (int i = 0; i < model.length(); ++i)
            for (int j = i + 1; j < model.length(); ++j) {
                const auto found = ensemble.pairWeight.find({i, j});
                const double expected = found == ensemble.pairWeight.end() ? 0.0 : found->second / ensemble.partition;
                EXPECT_NEAR(outside.pairProbability(i, j), expected, 1e-12) << i << "-" << j;
            }
        // at() throws for a pair that no enumerated structure holds, which also fails the test.
        for (const auto& pair : prediction.centroidPairs)
            EXPECT_GT(ensemble.pairWeight.at(pair) / ensemble.partition, 0.5);
    }
}

TEST(SecondaryStructurePrediction, FoldsAStableHairpinAndADuplex)
{
    // Indices run on through the second chain, so in GCGC/GCGC the pair 3-4 spans the break. The
    // totals are -4.38 and -5.11.
    const struct {
        std::vector<std::string> chains;
        Pairs pairs;
        double energy;  // stacks and loop initiation of the published parameters
    } cases[] = {
        // GG/CC three times (-3.26 each), a loop of three closed by G-C (5.4).
        {{"GGGGUUUCCCC"}, {{0, 10}, {1, 9}, {2, 8}, {3, 7}}, -3 * 3.26 + 5.4},
        // GC/CG, CG/GC, GC/CG, the two-chain initiation (4.09).
        {{"GCGC", "GCGC"}, {{0, 7}, {1, 6}, {2, 5}, {3, 4}}, -3.42 - 2.36 - 3.42 + 4.09},
    };
    for (const auto& c : cases) {
        const PredictedSecondaryStructure prediction = predictSecondaryStructure(nearestNeighbourModelOf(c.chains));
        EXPECT_EQ(prediction.minimumFreeEnergyPairs, c.pairs) << c.chains[0];
        EXPECT_EQ(prediction.centroidPairs, c.pairs) << c.chains[0];
        EXPECT_NEAR(prediction.minimumFreeEnergy, c.energy, 1e-9) << c.chains[0];
    }
}

TEST(SecondaryStructurePrediction, AStructureThatCannotFormHasNoFreeEnergy)
{
    const NearestNeighbourEnergy model = nearestNeighbourModelOf({"GGGAAACCC"});
    const Pairs impossible[] = {
        {{0, 8}, {1, 5}, {3, 7}},  // crossing
        {{0, 8}, {0, 7}},          // a nucleotide in two pairs
        {{0, 3}},                  // G-A
        {{2, 4}},                  // a loop of one
    };
    for (const Pairs& pairs : impossible)
        EXPECT_TRUE(std::isinf(freeEnergyOfStructure(model, pairs)));
}

TEST(SecondaryStructurePrediction, RefusesWhatItCannotFold)
{
    // The refusal ends the process, so each call runs in a child whose exit code and error output
    // are matched.
    EXPECT_EXIT(nearestNeighbourModelOf({"GGGTTTCCC"}), ::testing::ExitedWithCode(1), "A, C, G and U, not T");
    EXPECT_EXIT(nearestNeighbourModelOf({"GG", "CC", "AA"}), ::testing::ExitedWithCode(1), "one or two chains, not 3");
}

}  // namespace
