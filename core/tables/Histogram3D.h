#pragma once

#include "geometry/Point3D.h"
#include "tables/Histogram.h"

#include <vector>

// Energy of a point in a base's pairing frame; outsideValue beyond the grid.
class Histogram3D : public Histogram {
public:
    float get_value(float x, float y, float z) const
    {
        const float px = binPosition(x, minX);
        const float py = binPosition(y, minY);
        const float pz = binPosition(z, minZ);
        if (!(isOnGrid(px) && isOnGrid(py) && isOnGrid(pz)))
            return outsideValue;
        // On the grid the positions are non-negative: truncation is their floor.
        const size_t n = static_cast<size_t>(numberOfBins);
        return grid[(static_cast<size_t>(px) * n + static_cast<size_t>(py)) * n + static_cast<size_t>(pz)];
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
