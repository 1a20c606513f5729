#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// A table of energies on a regular grid, loaded once from a text file of the
// data directory and afterwards changed only by scale().
class Histogram {
public:
    virtual ~Histogram() = default;

    // Loads the file at path; any failure ends the program.
    void initialize(const char* path);
    virtual void scale(float factor) = 0;

    const std::string& getName() const { return name; }
    float get_minX() const { return minX; }
    float get_maxX() const { return maxX; }
    float get_binWidth() const { return binWidth; }
    int get_numberOfBins() const { return numberOfBins; }

protected:
    virtual void init_data_strc(FILE* file, const char* path) = 0;
    virtual void load_data_lines(FILE* file, const char* path) = 0;
    // Prints the scaling line when the table has a name.
    void reportScaling(float factor) const;
    // Bin of v along an axis starting at lower, in single precision.
    int binIndex(float v, float lower) const { return static_cast<int>(std::floor((v - lower) / binWidth)); }

    std::string name;  // file name without directories; empty until loaded
    float minX = 0.0f;
    float maxX = 0.0f;
    float binWidth = 0.0f;
    int numberOfBins = 0;
};
