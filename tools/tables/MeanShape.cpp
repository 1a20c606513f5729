/*
 * Averages point sets by repeated superposition, then moves the result to its centroid.
 */
#include "MeanShape.h"

#include "geometry/Superposition.h"

namespace {

constexpr int ROUNDS = 2;

}  // namespace

std::vector<Point3D> meanShape(const std::vector<std::vector<Point3D>>& sets)
{
    std::vector<Point3D> mean = sets.front();
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<Point3D> sum(mean.size());
        for (const std::vector<Point3D>& set : sets) {
            // All sets of a round are fitted to the same mean, which is replaced only after the
            // round.
            const Superposition fit(set, mean);
            for (size_t k = 0; k < set.size(); ++k)
                sum[k] = sum[k] + fit.apply(set[k]);
        }
        for (Point3D& p : sum)
            p = p / static_cast<double>(sets.size());
        mean = sum;
    }
    // Until here the mean lies where the first set lay.
    Point3D centre;
    for (const Point3D& p : mean)
        centre = centre + p;
    centre = centre / static_cast<double>(mean.size());
    for (Point3D& p : mean)
        p = p - centre;
    return mean;
}
