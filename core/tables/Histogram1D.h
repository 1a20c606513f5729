#pragma once

#include "tables/Histogram.h"

#include <cmath>
#include <vector>

// Energy as a function of one distance or angle.
class Histogram1D : public Histogram {
public:
    // The energy function's lookup: linear extrapolation beyond both ends.
    float get_value_linear_extrapol(float x) const
    {
        const float position = binPosition(x, minX);
        if (isOnGrid(position))
            return values[static_cast<size_t>(position)];
        const int i = static_cast<int>(std::floor(position));
        const int last = numberOfBins - 1;
        if (i < 0)
            return values[0] + static_cast<float>(-i) * lowerSlope;
        return values[last] + static_cast<float>(i - last) * upperSlope;
    }
    // Lookup clamped to the first and last bin.
    float get_value(float x) const { return values[clampedBin(binPosition(x, minX))]; }
    void scale(float factor) override;

    const std::vector<float>& get_values() const { return values; }

protected:
    void init_data_strc(BoundedLineReader& reader) override;
    void load_data_lines(BoundedLineReader& reader) override;

private:
    // Slopes of the extrapolation, the mean of the last two differences at
    // each end (0 for a table of two bins, which keeps its edge values).
    void calcSlopes();

    std::vector<float> values;
    float lowerSlope = 0.0f;
    float upperSlope = 0.0f;
};
