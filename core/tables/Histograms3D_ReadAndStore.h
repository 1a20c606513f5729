#pragma once

#include "tables/Histogram3D.h"

#include <memory>
#include <vector>

// All 3-D tables named by one list file, each optionally scaled by the factor
// written beside its path; found by file name.
class Histograms3D_ReadAndStore {
public:
    explicit Histograms3D_ReadAndStore(const char* listPath);

    // The first table whose name equals name, or nullptr.
    Histogram3D* getHistogramPtrByName(const char* name) const;
    int get_numberOfHistograms() const { return numberOfHistograms; }

private:
    std::vector<std::unique_ptr<Histogram3D>> histograms;
    int numberOfHistograms = 0;
};
