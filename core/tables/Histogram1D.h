#pragma once

#include "tables/Histogram.h"

#include <vector>

// Energy as a function of one distance or angle.
class Histogram1D : public Histogram {
public:
    // The energy function's lookup: linear extrapolation beyond both ends.
    float get_value_linear_extrapol(float x) const;
    // Lookup clamped to the first and last bin.
    float get_value(float x) const;
    void scale(float factor) override;

    const std::vector<float>& get_values() const { return values; }

protected:
    void init_data_strc(FILE* file, const char* path) override;
    void load_data_lines(FILE* file, const char* path) override;

private:
    std::vector<float> values;
};
