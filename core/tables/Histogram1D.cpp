/*
 * Reads a one-dimensional energy table of x and y columns and prepares its extrapolation beyond
 * both ends. The header supplies the axis start and the bin count; the x column then supplies the
 * bin width and must be evenly spaced. The slopes are derived from the stored energies, so loading
 * and scaling both finish by computing them again.
 */
#include "tables/Histogram1D.h"

#include "geometry/Fatal.h"
#include "geometry/BoundedLineReader.h"
#include "geometry/NumberText.h"

#include <cstdio>

namespace {

constexpr int MAX_BINS = 1000000;

}  // namespace

void Histogram1D::init_data_strc(BoundedLineReader& reader)
{
    const char* line = reader.next();
    if (!line)
        fatal(" Error in reading file %s\n", reader.path());
    if (!readWords(line, minX, maxX, numberOfBins))
        fatal("Error converting header of file %s, line %d\n"
              "Header should be (float)minX (float)maxX (int)numberOfBins\n",
              reader.path(), reader.lineNumber());
    // The bin width comes from the first two abscissas.
    if (numberOfBins < 2)
        fatal("Error in header of file %s: a 1-D histogram needs at least 2 bins, but numberOfBins is %d\n",
              reader.path(), numberOfBins);
    checkBinCount(reader, MAX_BINS);
    // This width is provisional: load_data_lines overwrites it with the spacing of the first two x
    // values.
    binWidth = (maxX - minX) / static_cast<float>(numberOfBins);
    allocateEnergies(values, static_cast<size_t>(numberOfBins), "Error in allocating memory for histograms");
}

void Histogram1D::load_data_lines(BoundedLineReader& reader)
{
    // The x values serve only to find and check the spacing and are dropped on return; lookups
    // count bins from the header's minX.
    std::vector<float> v_x_values;
    allocateEnergies(v_x_values, static_cast<size_t>(numberOfBins),
                     "error memory allocation for v_x_values in Histogram1D::load_data_lines(FILE*, const char*)\n");
    for (int k = 0; k < numberOfBins; ++k) {
        const char* line = reader.next();
        if (!line)
            fatal(" Error in reading file %s\n", reader.path());
        if (!readWords(line, v_x_values[k], values[k]))
            fatal("Error converting data line in file %s, line %d\n"
                  "each line (except header) should contain (float)x (float)y, and should be %d line\n",
                  reader.path(), reader.lineNumber(), numberOfBins);
    }
    // Lines beyond the announced bins would be dropped unread.
    if (nextNonBlankLine(reader))
        fatal("file %s holds more data lines than the %d bins of its header (line %d)\n", reader.path(),
              numberOfBins, reader.lineNumber());
    binWidth = v_x_values[1] - v_x_values[0];
    checkBinWidth(reader);
    for (int k = 2; k < numberOfBins; ++k) {
        // Steps may differ from the first one by a tenth: with a bin width of 0.5, steps from
        // about 0.45 to 0.55 pass. The loop starts at 2 because the step from 0 to 1 defined the
        // width.
        const double step = static_cast<double>(v_x_values[k]) - static_cast<double>(v_x_values[k - 1]);
        if (step < 0.9 * binWidth || step > 1.1 * binWidth)
            fatal("inconsistency in x (first column) of file %s in data line %d\n"
                  "x (first column) step has to be the same for the entire file\n",
                  reader.path(), k);
    }
    calcSlopes();
}

void Histogram1D::calcSlopes()
{
    const int n = numberOfBins;
    if (n > 2) {
        // Both slopes are the change per bin going outwards. Energies starting 5, 3, 2 give (2 +
        // 1) * 0.5 = 1.5, so one bin below the table the lookup returns 6.5.
        lowerSlope = ((values[0] - values[1]) + (values[1] - values[2])) * 0.5f;
        upperSlope = ((values[n - 1] - values[n - 2]) + (values[n - 2] - values[n - 3])) * 0.5f;
    } else {
        lowerSlope = 0.0f;
        upperSlope = 0.0f;
    }
}

void Histogram1D::scale(float factor)
{
    scaleEnergies(values, factor);
    // Without this the extrapolation would keep the slopes of the unscaled energies.
    calcSlopes();
}
