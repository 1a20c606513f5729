/*
 * Reads a square two-dimensional energy grid from a header and lines of two indices and a value.
 * The header fixes one bin count and one bin width for both axes, and the storage is sized from it
 * before the data lines are read. Each data line sets one cell, in any order.
 */
#include "tables/Histogram2D.h"

#include "geometry/Fatal.h"
#include "geometry/BoundedLineReader.h"
#include "geometry/NumberText.h"

#include <cstdio>

namespace {

// Bins per axis: 8192 make a grid of 256 MB.
constexpr int MAX_GRID_BINS = 8192;

}  // namespace

void Histogram2D::init_data_strc(BoundedLineReader& reader)
{
    const char* line = nextNonBlankLine(reader);
    if (!line)
        fatal(" Error in reading file %s\n", reader.path());
    if (!readWords(line, minX, maxX, minY, maxY, numberOfBins))
        fatal("Error converting header of file %s, line %d\n"
              "Header should be (float)minX (float)maxX (float)minY (float)maxY (int)numberOfBins\n",
              reader.path(), reader.lineNumber());
    // One bin width serves both axes, so their ranges must agree to about one part in a million.
    const double dx = static_cast<double>(maxX) - static_cast<double>(minX);
    const double dy = static_cast<double>(maxY) - static_cast<double>(minY);
    if (dx > 1.000001 * dy || dx < 0.999999 * dy)
        fatal("Histrogram2D::init_data_strc(FILE*,const char*): data structure requires thatdelta range for X and Y "
              "should be the same.\nIn file %s maxX-minX and maxY-minY are different values equal %f %f "
              "respectively\nfile %s cannot be stored in Histogram2D data structure\n",
              reader.path(), dx, dy, reader.path());
    // The count is checked before it is used as a divisor and squared for the allocation.
    checkBinCount(reader, MAX_GRID_BINS);
    binWidth = (maxX - minX) / static_cast<float>(numberOfBins);
    // Two empty ranges pass the comparison above as 0 and 0; their zero bin width is stopped here.
    checkBinWidth(reader);
    allocateEnergies(grid, static_cast<size_t>(numberOfBins) * static_cast<size_t>(numberOfBins),
                     "Error in allocating memory for histograms");
}

void Histogram2D::load_data_lines(BoundedLineReader& reader)
{
    while (const char* line = nextNonBlankLine(reader)) {
        int ix = 0;
        int iy = 0;
        float value = 0.0f;
        if (!readWords(line, ix, iy, value))
            fatal("Error converting data line in file %s, line %d\n"
                  "each line (except header) should contain (int)i_x (int)i_y (float)value\n",
                  reader.path(), reader.lineNumber());
        checkIndexX(ix, reader);
        checkIndexY(iy, reader);
        // With 10 bins, indices 2 and 3 address cell 23. Cells that no line names keep the energy
        // 0, and a repeated cell keeps its last value.
        grid[static_cast<size_t>(ix) * numberOfBins + iy] = value;
    }
}

void Histogram2D::scale(float factor) { scaleEnergies(grid, factor); }
