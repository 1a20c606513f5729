#pragma once

#include "geometry/Point3D.h"
#include "tables/Histogram.h"

#include <vector>

// Energy of a point in a base's pairing frame; outsideValue beyond the grid.
class Histogram3D : public Histogram {
public:
    float get_value(float x, float y, float z) const
    {
        const int ix = binIndex(x, minX);
        const int iy = binIndex(y, minY);
        const int iz = binIndex(z, minZ);
        const int n = numberOfBins;
        if (ix < 0 || iy < 0 || iz < 0 || ix >= n || iy >= n || iz >= n)
            return outsideValue;
        return grid[(static_cast<size_t>(ix) * n + iy) * n + iz];
    }
    float get_value(const Point3D& p) const
    {
        return get_value(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }
    void scale(float factor) override;
    // Creates the zero-filled grid for the current numberOfBins.
    void allocate_grid();

    float get_outsideValue() const { return outsideValue; }

protected:
    void init_data_strc(BoundedLineReader& reader) override;
    void load_data_lines(BoundedLineReader& reader) override;

private:
    float minY = 0.0f;
    float maxY = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    float outsideValue = 0.0f;
    std::vector<float> grid;  // index (ix * n + iy) * n + iz
};
