#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The moves added to the plain ones (chain-end pivot, crankshaft and the
// pair pivot with its Metropolis-Hastings correction) must leave the
// Boltzmann distribution unchanged: on a small chain, the energies sampled
// with them have the mean and spread of those sampled by the plain moves
// alone, within statistical error. And the pair pivot's bias towards pairing
// must be undone exactly by its proposal ratio: at a temperature so high
// that the energy no longer matters, it leaves the pseudo-torsions of the
// chain uniformly distributed, as the unbiased chain-end pivot does, while
// the same move decided without its ratio pulls the pair together.

namespace {

const char* const CHAIN = "GGCAAGCC";
constexpr double TEMPERATURE = 1.2;
constexpr int EQUILIBRATION_STEPS = 1000;
constexpr int BLOCKS = 20;
constexpr int STEPS_PER_BLOCK = 500;

// Mean and standard deviation of the sampled energies, each with the
// standard error of its block averages.
struct EnergySample {
    double mean = 0.0, meanError = 0.0;
    double spread = 0.0, spreadError = 0.0;
};

double meanOf(const std::vector<double>& v)
{
    double sum = 0.0;
    for (double x : v)
        sum += x;
    return sum / static_cast<double>(v.size());
}

double standardError(const std::vector<double>& v)
{
    const double m = meanOf(v);
    double sum = 0.0;
    for (double x : v)
        sum += (x - m) * (x - m);
    return std::sqrt(sum / static_cast<double>(v.size() - 1) / static_cast<double>(v.size()));
}

// A Monte Carlo step that decides with or without the moves' proposal ratio.
void step(RNAStructure& s, bool withProposalRatio)
{
    for (int attempt = 0; attempt < s.numberOfNucleotides; ++attempt) {
        const Range range = s.moveChain();
        if (range.refused())
            continue;
        updateEnergy(s, range);
        if (s.makeDecision(withProposalRatio ? range.logProposalRatio : 0.0))
            s.confirmMove(range);
        else
            s.revertMove(range);
    }
}

// Mean and standard error of a quantity over blocks of steps.
struct Estimate {
    double mean = 0.0, error = 0.0;
};

EnergySample sampleEnergies(bool addedMoves, uint64_t seed)
{
    RNAStructure s;
    setUpLikeARun(s, CHAIN, seed, TEMPERATURE);
    if (addedMoves) {
        s.fractionOfOneAtomMoves = 0.25;
        s.fractionOfTwoAtomsMoves = 0.25;
        s.fractionOfNitrogenAtomMoves = 0.1;
        s.fractionOfFragmentMoves = 0.05;
        s.fractionOfRotateEndMoves = 0.05;
        s.fractionOfCrankshaftMoves = 0.05;
        s.fractionOfPairPivotMoves = 0.25;
    }
    for (int i = 0; i < EQUILIBRATION_STEPS; ++i)
        step(s, true);
    std::vector<double> blockMeans, blockSpreads;
    for (int b = 0; b < BLOCKS; ++b) {
        double sum = 0.0, sumSqr = 0.0;
        for (int i = 0; i < STEPS_PER_BLOCK; ++i) {
            step(s, true);
            sum += s.energy;
            sumSqr += s.energy * s.energy;
        }
        const double mean = sum / STEPS_PER_BLOCK;
        blockMeans.push_back(mean);
        blockSpreads.push_back(std::sqrt(std::max(0.0, sumSqr / STEPS_PER_BLOCK - mean * mean)));
    }
    return {meanOf(blockMeans), standardError(blockMeans), meanOf(blockSpreads), standardError(blockSpreads)};
}

// How many combined standard errors apart two estimates are.
double separation(double a, double aError, double b, double bError)
{
    return std::fabs(a - b) / std::sqrt(aError * aError + bError * bError);
}

TEST(DetailedBalanceTest, AddedMovesSampleTheEnergiesOfThePlainMoves)
{
    const EnergySample plain = sampleEnergies(false, 7);
    const EnergySample added = sampleEnergies(true, 8);
    EXPECT_LT(separation(plain.mean, plain.meanError, added.mean, added.meanError), 3.5)
        << "plain " << plain.mean << " +- " << plain.meanError << ", added " << added.mean << " +- " << added.meanError;
    EXPECT_LT(separation(plain.spread, plain.spreadError, added.spread, added.spreadError), 3.5)
        << "plain " << plain.spread << " +- " << plain.spreadError << ", added " << added.spread << " +- "
        << added.spreadError;
}

// The distance between the two bases of the chain's only candidate pair,
// sampled by chain-end pivots alone or half of them replaced by pair pivots,
// at a temperature where every proposal is taken on its proposal ratio
// alone. (The chain-end pivots keep the samples from lingering: pair pivots
// alone are correct too, but decorrelate slowly at this temperature.)
Estimate pairDistance(double pairPivotShare, bool withProposalRatio)
{
    RNAStructure s;
    setUpLikeARun(s, "GAAAAC", 3, 1e9);
    s.fractionOfOneAtomMoves = s.fractionOfTwoAtomsMoves = s.fractionOfNitrogenAtomMoves = 0.0;
    s.fractionOfFragmentMoves = 0.0;
    s.fractionOfPairPivotMoves = pairPivotShare;
    s.fractionOfRotateEndMoves = 1.0 - pairPivotShare;
    std::vector<double> blocks;
    for (int b = 0; b < BLOCKS; ++b) {
        double sum = 0.0;
        for (int i = 0; i < STEPS_PER_BLOCK; ++i) {
            step(s, withProposalRatio);
            sum += s.nucleotide(0).atomMB.coord.distance(s.nucleotide(5).atomMB.coord);
        }
        blocks.push_back(sum / STEPS_PER_BLOCK);
    }
    return {meanOf(blocks), standardError(blocks)};
}

TEST(DetailedBalanceTest, PairPivotBiasIsUndoneByItsProposalRatio)
{
    const Estimate unbiased = pairDistance(0.0, true);
    const Estimate corrected = pairDistance(0.5, true);
    const Estimate uncorrected = pairDistance(0.5, false);
    EXPECT_LT(separation(unbiased.mean, unbiased.error, corrected.mean, corrected.error), 3.5)
        << "chain-end pivot " << unbiased.mean << " +- " << unbiased.error << ", pair pivot " << corrected.mean
        << " +- " << corrected.error;
    EXPECT_LT(uncorrected.mean, unbiased.mean - 1.0) << "without the ratio " << uncorrected.mean;
}

}  // namespace
