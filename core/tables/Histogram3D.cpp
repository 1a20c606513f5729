/*
 * Reads a cubic three-dimensional energy grid from a header and lines of three indices and a
 * value. Unlike the 2-D table, it takes the bin width from the header instead of deriving it from
 * the ranges, together with the value returned off the grid. Storage is created zero-filled before
 * the data lines set single cells.
 */
#include "tables/Histogram3D.h"

#include "geometry/Fatal.h"
#include "geometry/BoundedLineReader.h"
#include "geometry/NumberText.h"

#include <cstdio>

namespace {

// Bins per axis: 512 make a grid of 512 MB.
constexpr int MAX_GRID_BINS = 512;

}  // namespace

void Histogram3D::init_data_strc(BoundedLineReader& reader)
{
    const char* line = nextNonBlankLine(reader);
    if (!line)
        fatal(" Error in reading file %s\n", reader.path());
    if (!readWords(line, minX, maxX, minY, maxY, minZ, maxZ, numberOfBins, binWidth, outsideValue))
        fatal("Error converting header of file %s, line %d\n"
              "Header should be (float)minX (float)maxX (float)minY (float)maxY (float)minZ (float)maxZ "
              "(int)numberOfBins (float)binWidth (float)outsideValue\n",
              reader.path(), reader.lineNumber());
    checkBinCount(reader, MAX_GRID_BINS);
    checkBinWidth(reader);
    allocate_grid();
}

void Histogram3D::allocate_grid()
{
    const char* message = "Error 01 in allocating memory for 3Dgrid in void Histogram3D::allocate_grid()";
    // allocate_grid is public and can be called without the header checks, so it tests the upper
    // limit itself before cubing the count.
    if (numberOfBins > MAX_GRID_BINS)
        fatal("%s", message);
    // A negative count becomes an empty grid instead of wrapping round to a huge unsigned size.
    const size_t n = static_cast<size_t>(numberOfBins < 0 ? 0 : numberOfBins);
    allocateEnergies(grid, n * n * n, message);
}

void Histogram3D::load_data_lines(BoundedLineReader& reader)
{
    while (const char* line = nextNonBlankLine(reader)) {
        int ix = 0;
        int iy = 0;
        int iz = 0;
        float value = 0.0f;
        if (!readWords(line, ix, iy, iz, value))
            fatal("Error converting data line in file %s, line %d\n"
                  "each line (except header) should contain (int)i_x (int)i_y (int)i_z (float)value\n",
                  reader.path(), reader.lineNumber());
        checkIndexX(ix, reader);
        checkIndexY(iy, reader);
        if (iz < 0 || iz >= numberOfBins)
            fatal("i_z read from file %s, line %d, out of range, proper range [0:%d], z_i=%d\n", reader.path(),
                  reader.lineNumber(), numberOfBins - 1, iz);
        const size_t n = static_cast<size_t>(numberOfBins);
        // z varies fastest: with 10 bins, indices 1, 2, 3 address cell 123. A later line for the
        // same cell replaces the earlier value.
        grid[(static_cast<size_t>(ix) * n + iy) * n + iz] = value;
    }
}

// Only the grid is multiplied; outsideValue stays as the header gave it.
void Histogram3D::scale(float factor) { scaleEnergies(grid, factor); }
