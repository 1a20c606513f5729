#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The moves added to the plain ones (chain-end pivot, crankshaft and the
// pair pivot with its Metropolis-Hastings correction) must leave the
// Boltzmann distribution unchanged: on a small chain, the energies sampled
// with them have the mean and spread of those sampled by the plain moves
// alone, within statistical error. A pair pivot decided without its
// proposal ratio does not: its bias towards pairing shows in the energies.

namespace {

const char* const CHAIN = "GGCAAGCC";
constexpr double TEMPERATURE = 1.2;
constexpr int EQUILIBRATION_STEPS = 2000;
constexpr int BLOCKS = 20;
constexpr int STEPS_PER_BLOCK = 1500;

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

EnergySample sampleEnergies(bool addedMoves, bool withProposalRatio, uint64_t seed)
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
        step(s, withProposalRatio);
    std::vector<double> blockMeans, blockSpreads;
    for (int b = 0; b < BLOCKS; ++b) {
        double sum = 0.0, sumSqr = 0.0;
        for (int i = 0; i < STEPS_PER_BLOCK; ++i) {
            step(s, withProposalRatio);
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
    const EnergySample plain = sampleEnergies(false, true, 7);
    const EnergySample added = sampleEnergies(true, true, 8);
    const EnergySample uncorrected = sampleEnergies(true, false, 8);
    RecordProperty("plain", std::to_string(plain.mean) + " +- " + std::to_string(plain.meanError));
    std::printf("plain %.3f +- %.3f sd %.3f +- %.3f\n", plain.mean, plain.meanError, plain.spread, plain.spreadError);
    std::printf("added %.3f +- %.3f sd %.3f +- %.3f\n", added.mean, added.meanError, added.spread, added.spreadError);
    std::printf("uncorrected %.3f +- %.3f sd %.3f +- %.3f\n", uncorrected.mean, uncorrected.meanError,
                uncorrected.spread, uncorrected.spreadError);
    EXPECT_LT(separation(plain.mean, plain.meanError, added.mean, added.meanError), 3.5);
    EXPECT_LT(separation(plain.spread, plain.spreadError, added.spread, added.spreadError), 3.5);
    EXPECT_GT(separation(plain.mean, plain.meanError, uncorrected.mean, uncorrected.meanError), 5.0);
}

}  // namespace
