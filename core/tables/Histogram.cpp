/*
 * Loads an energy table from a text file and holds the steps shared by the tables of one, two and
 * three dimensions. initialize fixes the order: the derived class's init_data_strc reads the
 * header and sizes the storage, load_data_lines fills it from the same reader, and the final bin
 * width is then examined for an exact inverse. The checks end the program with a message that
 * names the file, so loading either completes or does not return.
 */
#include "tables/Histogram.h"

#include "files/InputFile.h"
#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "geometry/TextHelpers.h"
#include "geometry/BoundedLineReader.h"

#include <string>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// The last "/"-separated item of path, or an empty text when there is none;
// prints the assigned name when the path has directories.
std::string fileNameOf(const char* path)
{
    // split_string takes writable text, so it gets a copy that includes the terminating zero.
    std::vector<char> copy(path, path + std::strlen(path) + 1);
    // A path of n characters holds at most (n + 1) / 2 items: room for all.
    std::vector<char*> items(copy.size() / 2 + 2);
    const int count = split_string(copy.data(), "/", items.data(), static_cast<int>(items.size()));
    if (count == 0)
        return std::string();
    // For "tables/a.txt" count is 2 and items[1], "a.txt", becomes the name.
    const std::string fileName = items[count - 1];
    if (count > 1)
        std::fprintf(stderr, " assigned_name: %s  ", fileName.c_str());
    return fileName;
}

}  // namespace

void Histogram::initialize(const char* path)
{
    std::fprintf(stderr, "loading histrogram: %s  ", path);
    const std::string resolvedPath = dataPath(path);
    const InputFile file(resolvedPath.c_str());
    if (!file.isOpen())
        fatal(" Error in opening file %s\n", path);
    name = fileNameOf(path);
    BoundedLineReader reader(file.stream(), path, 199);
    init_data_strc(reader);
    load_data_lines(reader);
    file.checkReadToEnd();
    // This must follow load_data_lines, because a 1-D table replaces its header-derived bin width
    // there.
    findExactBinWidthInverse();
    std::fprintf(stderr, "DONE\n");
}

void Histogram::findExactBinWidthInverse()
{
    int exponent = 0;
    const float inverse = 1.0f / binWidth;
    // frexp gives a fraction in [0.5, 1) and a power of two, so a fraction of exactly 0.5 marks a
    // power of two: 0.25 gets the inverse 4, while 0.1 has the fraction 0.8 and keeps the
    // division.
    binWidthInverseIsExact =
        std::isnormal(binWidth) && std::isnormal(inverse) && std::frexp(binWidth, &exponent) == 0.5f;
    binWidthInverse = binWidthInverseIsExact ? inverse : 0.0f;
}

void Histogram::scaleEnergies(std::vector<float>& energies, float factor) const
{
    for (float& e : energies)
        e *= factor;
    if (!name.empty())
        std::fprintf(stderr, "scaling: histogram %s was multiplied by %f\n", name.c_str(), factor);
}

void Histogram::allocateEnergies(std::vector<float>& energies, size_t count, const char* message)
{
    try {
        // assign throws length_error for a count beyond what a vector can ever hold and bad_alloc
        // when the memory is not to be had; both end in the caller's message.
        energies.assign(count, 0.0f);
    } catch (const std::bad_alloc&) {
        fatal("%s", message);
    } catch (const std::length_error&) {
        fatal("%s", message);
    }
}

char* Histogram::nextNonBlankLine(BoundedLineReader& reader)
{
    while (char* line = reader.next()) {
        // The cast is needed because isspace is undefined for negative char values.
        for (const char* c = line; *c; ++c)
            if (!std::isspace(static_cast<unsigned char>(*c)))
                return line;
    }
    return nullptr;
}

void Histogram::checkIndexX(int ix, const BoundedLineReader& reader) const
{
    if (ix < 0 || ix >= numberOfBins)
        fatal("i_x read from file %s, line %d, out of range, proper range [0:%d], x_i=%d\n", reader.path(),
              reader.lineNumber(), numberOfBins - 1, ix);
}

void Histogram::checkIndexY(int iy, const BoundedLineReader& reader) const
{
    if (iy < 0 || iy >= numberOfBins)
        fatal("i_y read from file %s, line %d, out of range, proper range [0:%d], y_i=%d\n", reader.path(),
              reader.lineNumber(), numberOfBins - 1, iy);
}

void Histogram::checkBinCount(const BoundedLineReader& reader, int maxBins) const
{
    if (numberOfBins < 1)
        fatal("Error in header of file %s, line %d: numberOfBins should be at least 1, but is %d\n", reader.path(),
              reader.lineNumber(), numberOfBins);
    if (numberOfBins > maxBins)
        fatal("Error in header of file %s, line %d: numberOfBins should be at most %d, but is %d\n", reader.path(),
              reader.lineNumber(), maxBins, numberOfBins);
}

void Histogram::checkBinWidth(const BoundedLineReader& reader) const
{
    // The negated comparison also refuses a width that is not a number, which binWidth <= 0 would
    // let through.
    if (!(binWidth > 0.0f))
        fatal("Error in file %s: the bin width should be a positive number, but is %f\n", reader.path(), binWidth);
}
