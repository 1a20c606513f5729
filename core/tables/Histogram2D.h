#pragma once

#include "tables/Histogram.h"

#include <vector>

// Energy of the eta-theta pseudo-torsion pair; both indices clamped.
class Histogram2D : public Histogram {
public:
    float get_value(float x, float y) const
    {
        const int ix = clampedBin(binPosition(x, minX));
        const int iy = clampedBin(binPosition(y, minY));
        return grid[static_cast<size_t>(ix) * numberOfBins + iy];
    }
    void scale(float factor) override;

    float get_minY() const { return minY; }
    float get_maxY() const { return maxY; }

protected:
    void init_data_strc(BoundedLineReader& reader) override;
    void load_data_lines(BoundedLineReader& reader) override;

private:
    float minY = 0.0f;
    float maxY = 0.0f;
    std::vector<float> grid;  // numberOfBins x numberOfBins, index ix * n + iy
};
