#pragma once

#include "EllipsoidFit.h"
#include "Grid3D.h"
#include "Table1D.h"
#include "assembly/FragmentLibrary.h"
#include "tables/RNAConformer.h"

#include <string>
#include <vector>

// Writers of the data directory's file formats, exactly as the programs'
// loaders read them. Every failure to write ends the program.

// The arc-cosine table: entry i is acos(-1 + i / 250), i = 0 ... 500, written
// with enough digits to be read back as the same double.
std::vector<double> arccosTableValues();
void writeArccos(const std::string& path, const std::vector<double>& values);

// Header "minX maxX numberOfBins", then one "x energy" line per bin, x its centre.
void writeHistogram1D(const std::string& path, const Table1D& table);
// Header "minX maxX minY maxY numberOfBins" over [0, 2 pi) on both axes,
// then "ix iy energy" for every cell (row-major values).
void writeHistogram2D(const std::string& path, int numberOfBins, const std::vector<double>& values);
// Header "minX maxX minY maxY minZ maxZ numberOfBins binWidth outsideValue",
// then "ix iy iz energy" for every cell whose energy is not 0.
void writeHistogram3D(const std::string& path, const Grid3D& grid, const std::vector<double>& values,
                      double outsideValue);

struct ListedTable {
    std::string fileName;  // file name in the data directory
    double scale;
};
// One "./data/<file> <scale>" line per table.
void writeHistogramList(const std::string& path, const std::vector<ListedTable>& tables);

// The count of conformers, then one line per conformer: eta theta x1 y1 z1 ...
void writeConformers(const std::string& path, const std::vector<RNAConformer>& conformers);

// One line per ellipsoid: name amplitude centre row1 row2 row3 outer-cut-off inner-cut-off.
void writeEllipsoids(const std::string& path, const std::vector<FittedEllipsoid>& ellipsoids);

struct HelixStepRow {
    std::string name;  // "XY/X'Y'"
    double energy;
    long stacked;
    long possible;
};
// Comment lines, the stacking lobe as an ellipsoid line named STACK, then one
// "XY/X'Y' energy stacked possible" line per step.
void writeHelixSteps(const std::string& path, const FittedEllipsoid& stackLobe, const std::vector<HelixStepRow>& steps);

// Comment lines, one BASE line per base type, a PAIR line per pair kind and a
// STEP line per step that holds nucleotides, then each loop: its LOOP line
// (source, segment lengths, sequence) and one line of 15 coordinates per
// nucleotide (format in data/README.md).
void writeFragmentLibrary(const std::string& path, const FragmentLibrary& library);
