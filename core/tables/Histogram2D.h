#pragma once

#include "tables/Histogram.h"

#include <vector>

// Energy of the eta-theta pseudo-torsion pair; both indices clamped.
class Histogram2D : public Histogram {
public:
    float get_value(float x, float y) const;
    void scale(float factor) override;

    float get_minY() const { return minY; }
    float get_maxY() const { return maxY; }

protected:
    void init_data_strc(FILE* file, const char* path) override;
    void load_data_lines(FILE* file, const char* path) override;

private:
    float minY = 0.0f;
    float maxY = 0.0f;
    std::vector<float> grid;  // numberOfBins x numberOfBins, index ix * n + iy
};
