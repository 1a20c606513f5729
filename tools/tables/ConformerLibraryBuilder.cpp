/*
 * Bins observed conformers on an eta-theta grid and fills the grid's gaps with copies of nearby
 * ones. Conformers enter through add with rounded angles, and both the search for empty bins and
 * the filling read those stored angles. The filling works on a copy of the observed list, so it
 * can be repeated with another fill and more conformers can still be added afterwards.
 */
#include "ConformerLibraryBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Rounding can lift an angle just past a full turn: 6.28316 is stored as 6.2832, which for n = 36
// falls in bin 36. The clamp brings it back to 35, the last valid index.
int binOf(double angle, int n)
{
    return std::clamp(static_cast<int>(std::floor(angle / (TWO_PI / n))), 0, n - 1);
}

double periodicDifference(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, TWO_PI - d);
}

}  // namespace

double roundedAngle(double angle) { return std::round(angle * 10000.0) / 10000.0; }

ConformerLibraryBuilder::ConformerLibraryBuilder(int numberOfEtaBins, int numberOfThetaBins)
    : nEta(numberOfEtaBins), nTheta(numberOfThetaBins)
{
}

int ConformerLibraryBuilder::etaBin(double eta) const { return binOf(eta, nEta); }

int ConformerLibraryBuilder::thetaBin(double theta) const { return binOf(theta, nTheta); }

void ConformerLibraryBuilder::add(const std::vector<Point3D>& points, double eta, double theta)
{
    observed.emplace_back(points.data(), static_cast<int>(points.size()), roundedAngle(eta), roundedAngle(theta));
}

std::vector<bool> ConformerLibraryBuilder::occupiedBins() const
{
    std::vector<bool> occupied(static_cast<size_t>(nEta) * nTheta, false);
    for (const RNAConformer& conformer : observed)
        occupied[thetaBin(conformer.get_bbAngleTheta()) * nEta + etaBin(conformer.get_bbAngleEta())] = true;
    return occupied;
}

int ConformerLibraryBuilder::numberOfEmptyBins() const
{
    const std::vector<bool> occupied = occupiedBins();
    return static_cast<int>(std::count(occupied.begin(), occupied.end(), false));
}

std::vector<RNAConformer> ConformerLibraryBuilder::complete(int fill) const
{
    std::vector<RNAConformer> library = observed;
    // Without observed conformers there is nothing to copy, so the bins stay empty.
    if (observed.empty())
        return library;
    const std::vector<bool> occupied = occupiedBins();
    std::vector<size_t> order(observed.size());
    for (int thetaIndex = 0; thetaIndex < nTheta; ++thetaIndex) {
        for (int etaIndex = 0; etaIndex < nEta; ++etaIndex) {
            if (occupied[thetaIndex * nEta + etaIndex])
                continue;
            const double eta = roundedAngle((etaIndex + 0.5) * TWO_PI / nEta);
            const double theta = roundedAngle((thetaIndex + 0.5) * TWO_PI / nTheta);
            auto distanceSqr = [&](size_t k) {
                return std::pow(periodicDifference(observed[k].get_bbAngleEta(), eta), 2) +
                       std::pow(periodicDifference(observed[k].get_bbAngleTheta(), theta), 2);
            };
            std::iota(order.begin(), order.end(), 0);
            // A fill below 1 still gives one copy, and a fill above the number observed gives one
            // copy of each: 3 observed with fill 5 make 3.
            const size_t count = std::min(order.size(), static_cast<size_t>(std::max(fill, 1)));
            std::partial_sort(order.begin(), order.begin() + count, order.end(), [&](size_t a, size_t b) {
                const double da = distanceSqr(a), db = distanceSqr(b);
                // Ties go to the conformer added first, because partial_sort itself does not keep
                // the order of equals.
                return da < db || (da == db && a < b);
            });
            for (size_t k = 0; k < count; ++k) {
                // The source is observed, not the growing library, so copies never serve as
                // sources and the reference survives a reallocation of library.
                const std::vector<Point3D>& points = *observed[order[k]].getPointsPtr();
                library.emplace_back(points.data(), static_cast<int>(points.size()), eta, theta);
            }
        }
    }
    return library;
}
