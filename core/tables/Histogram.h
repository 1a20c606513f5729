#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

class BoundedLineReader;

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
    // Reads the header and creates the storage.
    virtual void init_data_strc(BoundedLineReader& reader) = 0;
    virtual void load_data_lines(BoundedLineReader& reader) = 0;

    // Multiplies every energy by factor and prints the scaling line when the
    // table has a name.
    void scaleEnergies(std::vector<float>& energies, float factor) const;
    // Zero-filled storage of count energies; a failed allocation ends the
    // program with message.
    static void allocateEnergies(std::vector<float>& energies, size_t count, const char* message);
    // The next line that holds more than white space, or nullptr at the end.
    static char* nextNonBlankLine(BoundedLineReader& reader);
    // Stops the program when a grid index read from a data line is out of range.
    void checkIndexX(int ix, const BoundedLineReader& reader) const;
    void checkIndexY(int iy, const BoundedLineReader& reader) const;
    // Stops the program unless the header's bin count is at least 1 and at
    // most maxBins: a count beyond what any table needs would only make the
    // program try to allocate more memory than the machine has.
    void checkBinCount(const BoundedLineReader& reader, int maxBins) const;
    // Stops the program unless binWidth is a positive number.
    void checkBinWidth(const BoundedLineReader& reader) const;

    // Position of v in bins along an axis starting at lower, in single
    // precision: its whole part is the bin. A bin width that is a power of two
    // has an exact inverse, and multiplying by it gives the quotient bit for bit.
    float binPosition(float v, float lower) const
    {
        return binWidthInverseIsExact ? (v - lower) * binWidthInverse : (v - lower) / binWidth;
    }
    // The bin of a position, clamped to the first and last bin; a position
    // that is not a number falls into the first. Truncation gives the floor
    // of the positions it is used for, which are non-negative.
    int clampedBin(float position) const
    {
        if (!(position >= 0.0f))
            return 0;
        return position < static_cast<float>(numberOfBins) ? static_cast<int>(position) : numberOfBins - 1;
    }
    // Whether a position lies on the grid (a number in [0, numberOfBins)).
    bool isOnGrid(float position) const { return position >= 0.0f && position < static_cast<float>(numberOfBins); }

    std::string name;  // file name without directories; empty until loaded
    float minX = 0.0f;
    float maxX = 0.0f;
    float binWidth = 0.0f;
    int numberOfBins = 0;

private:
    // Set once the file is loaded: 1 / binWidth, when that is exact.
    void findExactBinWidthInverse();

    float binWidthInverse = 0.0f;
    bool binWidthInverseIsExact = false;
};
