#pragma once

#include "geometry/Point3D.h"

#include <vector>

// The mean of rigid point sets of one shape (equal numbers of points, paired
// by position): every set superposed on the mean so far, starting from the
// first set, and averaged, twice; centred on its centroid. At least one set
// is required.
std::vector<Point3D> meanShape(const std::vector<std::vector<Point3D>>& sets);
