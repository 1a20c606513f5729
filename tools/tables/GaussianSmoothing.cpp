/*
 * Smooths a grid by running a one-dimensional Gaussian kernel along each axis in turn. This equals
 * a full multidimensional Gaussian, because that factorizes by axis, and costs far less.
 */
#include "GaussianSmoothing.h"

#include <cmath>

namespace {

// Normalized weights for offsets -r ... r, r = ceil(3 sigma).
std::vector<double> gaussianKernel(double sigmaBins)
{
    if (sigmaBins <= 0.0)
        return {1.0};
    // A sigma of 0.6 gives ceil(1.8) = 2, hence five weights.
    const int radius = static_cast<int>(std::ceil(3.0 * sigmaBins));
    std::vector<double> kernel(2 * radius + 1);
    double sum = 0.0;
    for (int k = -radius; k <= radius; ++k) {
        kernel[k + radius] = std::exp(-0.5 * k * k / (sigmaBins * sigmaBins));
        sum += kernel[k + radius];
    }
    // Weights summing to 1 keep the total count unchanged on a periodic grid.
    for (double& weight : kernel)
        weight /= sum;
    return kernel;
}

// One pass along one axis; stride is the index step of that axis.
std::vector<double> smoothAxis(const std::vector<double>& values, int n, int stride, const std::vector<double>& kernel,
                               bool periodic)
{
    const int radius = static_cast<int>(kernel.size() / 2);
    std::vector<double> result(values.size(), 0.0);
    for (size_t cell = 0; cell < values.size(); ++cell) {
        // Splits the index into a place on the axis and the start of its line: for n = 15 and
        // stride 15, cell 47 has position 3 and axisStart 2.
        const int position = static_cast<int>(cell / stride) % n;
        const size_t axisStart = cell - static_cast<size_t>(position) * stride;
        double sum = 0.0;
        for (int k = -radius; k <= radius; ++k) {
            int source = position + k;
            if (periodic)
                source = ((source % n) + n) % n;
            else if (source < 0 || source >= n)
                continue;
            sum += kernel[k + radius] * values[axisStart + static_cast<size_t>(source) * stride];
        }
        result[cell] = sum;
    }
    return result;
}

}  // namespace

std::vector<double> smoothGrid(const std::vector<double>& counts, int n, int dimensions, double sigmaBins,
                               bool periodic)
{
    const std::vector<double> kernel = gaussianKernel(sigmaBins);
    std::vector<double> result = counts;
    if (kernel.size() == 1)
        return result;
    int stride = 1;
    // Starts with the last index, whose stride is 1.
    for (int axis = 0; axis < dimensions; ++axis) {
        result = smoothAxis(result, n, stride, kernel, periodic);
        stride *= n;
    }
    return result;
}
