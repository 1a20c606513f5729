#pragma once

#include <vector>

// Gaussian kernel smoothing of counts on a cubic grid of n^dimensions cells
// (index ((i0 * n + i1) * n + i2) for three dimensions). A periodic grid wraps
// around; otherwise what the kernel carries beyond an edge is lost. A width
// of 0 leaves the counts as they are.
std::vector<double> smoothGrid(const std::vector<double>& counts, int n, int dimensions, double sigmaBins,
                               bool periodic);
