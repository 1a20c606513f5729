#pragma once

#include "geometry/Point3D.h"

#include <cstddef>
#include <vector>

// Points for the neighbour-search tests: count points from draw(), each filed
// except every period-th one (those whose index leaves remainder left).
struct ScatteredPoints {
    std::vector<Point3D> at;
    std::vector<bool> filed;
};

template <typename Draw>
ScatteredPoints scatterPoints(std::size_t count, std::size_t period, std::size_t left, Draw draw)
{
    ScatteredPoints points{std::vector<Point3D>(count), std::vector<bool>(count)};
    for (std::size_t k = 0; k < count; ++k) {
        points.at[k] = draw();
        points.filed[k] = k % period != left;
    }
    return points;
}
