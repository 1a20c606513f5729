/*
 * Loads conformers from a text file, sorts them into a grid of eta and theta bins, and draws
 * random ones from the whole set or from one bin. The constructor reads the announced number of
 * lines, refuses further data and only then fills the bins, because the first data line can still
 * reduce the grid to a single bin. One list owns the conformers, while the full list and the bins
 * hold plain pointers to them. Every bin access goes through binOf, so filling and lookup agree on
 * the layout.
 */
#include "tables/RNAConformers_ReadAndStore.h"

#include "files/InputFile.h"
#include "geometry/DataDirectory.h"
#include "geometry/Fatal.h"
#include "geometry/NumberText.h"
#include "geometry/Rand48.h"
#include "geometry/TextHelpers.h"
#include "geometry/BoundedLineReader.h"

#include <string>
#include <cmath>
#include <cstdio>

namespace {

constexpr int MAX_LINE_LENGTH = 1023;
// One slot more than MAX_LINE_ITEMS, so that a line of 64 items can be told from a full one of 63.
constexpr int LINE_ROOM = 64;
// At most 20 points with eta and theta, 21 without.
constexpr int MAX_LINE_ITEMS = 63;

// Bin of an angle in [0, 2*pi); angles outside fall into the first or last bin.
int angleBin(double angle, double width, int bins)
{
    // With 4 bins the width is about 1.571, and an angle of 3.7 gives 2.36, hence bin 2.
    const double bin = std::floor(angle / width);
    // The negated test also sends an angle that is not a number to bin 0.
    if (!(bin >= 0.0))
        return 0;
    // The comparison is made in double, before the conversion, because converting a value too
    // large for int is undefined.
    if (bin >= bins)
        return bins - 1;
    return static_cast<int>(bin);
}

// Data beyond the announced lines would be dropped unread.
void refuseFurtherData(BoundedLineReader& reader, int n)
{
    // Blank lines after the data are accepted; only a line with words ends the program.
    while (const char* line = reader.next())
        if (!wordsOf(line).empty())
            fatal("file %s holds more data lines than the %d of its first line (line %d)\n", reader.path(), n,
                  reader.lineNumber());
}

// The number of data lines from the first line of the file.
int readDataLineCount(BoundedLineReader& reader)
{
    const char* fileName = reader.path();
    char* line = reader.next();
    if (!line)
        fatal("error reading file %s, in first line should be number of data lines to be read\n", fileName);
    char* items[LINE_ROOM];
    if (split_string(line, " ", items, LINE_ROOM) != 1)
        fatal("error reading file %s, in first line should be (only) number of data lines to be read\n", fileName);
    int n = 0;
    if (!readNumber(items[0], n))
        fatal("error converting first line of file %s into integer, which should be number of data lines to be "
              "read\n",
              fileName);
    // A negative count is treated as 0, which leaves the store empty and makes every draw return
    // nullptr.
    return n < 0 ? 0 : n;
}

}  // namespace

RNAConformers_ReadAndStore::RNAConformers_ReadAndStore(const char* file_name, int nEtaBins, int nThetaBins)
{
    // Both counts are later divisors of the full circle and factors of the grid size, so they must
    // be at least 1.
    if (nEtaBins < 1)
        fatal("parameter nEtaBins <= 0 in RNAConformers_ReadAndStore::RNAConformers_ReadAndStore(const char*, int "
              "nEtaBins, int nThetaBins)\n");
    if (nThetaBins < 1)
        fatal("parameter nThetaBins <= 0 in RNAConformers_ReadAndStore::RNAConformers_ReadAndStore(const char*, int "
              "nEtaBins, int nThetaBins)\n");
    std::fprintf(stderr, "reading conformers file: %s\n", file_name);
    const std::string resolvedPath = dataPath(file_name);
    const InputFile file(resolvedPath.c_str());
    if (!file.isOpen())
        fatal("error opening file %s in RNAConformers_ReadAndStore::RNAConformers_ReadAndStore(const char*, int, "
              "int)\n",
              file_name);
    // The counts are set before reading because chooseFormat may overwrite them with 1.
    numberOfEtaBins = nEtaBins;
    numberOfThetaBins = nThetaBins;
    BoundedLineReader reader(file.stream(), file_name, MAX_LINE_LENGTH);
    const int n = readDataLineCount(reader);
    readDataLines(reader, n);
    refuseFurtherData(reader, n);
    file.checkReadToEnd();
    std::fprintf(stderr, "n_lines: %d\n", n);
    fillBins();
    printOccupancy();
    std::fprintf(stderr, "DONE\n");
}

void RNAConformers_ReadAndStore::readDataLines(BoundedLineReader& reader, int n)
{
    const char* fileName = reader.path();
    int expectedItems = 0;
    bool withAngles = true;
    std::vector<Point3D> points;
    // i counts blank lines too: a blank line after the first uses up one of the n announced lines
    // but adds no conformer.
    for (int i = 1; i <= n; ++i) {
        char* line = reader.next();
        if (!line)
            fatal("error reading file %s, too little data lines, expected nr data lines: %d, actual: %d\n", fileName,
                  n, i - 1);
        char* items[LINE_ROOM];
        const int k = split_string(line, " ", items, LINE_ROOM);
        if (k > MAX_LINE_ITEMS)
            fatal("too many items in data line %d of file %s: %d, at most %d are supported\n", i, fileName, k,
                  MAX_LINE_ITEMS);
        if (i == 1) {
            // The first data line decides the format and the item count for the whole file. It may
            // not be blank, since chooseFormat refuses 0 items.
            withAngles = chooseFormat(k, fileName);
            expectedItems = k;
        }
        if (k == 0)
            continue;
        if (k != expectedItems)
            fatal("problem parsing file %s, data inconsistency, format of current data line %d doesn't fit to first "
                  "data line\n",
                  fileName, i);
        const int first = withAngles ? 2 : 0;
        const int lineNumber = reader.lineNumber();
        points.clear();
        // A line of 8 items with angles has its points at items 2 to 4 and 5 to 7.
        for (int item = first; item + 2 < k; item += 3)
            points.emplace_back(convert_string2double(items[item], fileName, lineNumber),
                                convert_string2double(items[item + 1], fileName, lineNumber),
                                convert_string2double(items[item + 2], fileName, lineNumber));
        const int count = static_cast<int>(points.size());
        if (withAngles)
            ownedConformers.push_back(std::make_unique<RNAConformer>(
                points.data(), count, convert_string2double(items[0], fileName, lineNumber),
                convert_string2double(items[1], fileName, lineNumber)));
        else
            ownedConformers.push_back(std::make_unique<RNAConformer>(points.data(), count));
        // The plain pointer stays valid when ownedConformers grows, because only the unique_ptr
        // moves and not the conformer.
        allConformers.push_back(ownedConformers.back().get());
    }
}

bool RNAConformers_ReadAndStore::chooseFormat(int k, const char* fileName)
{
    // The remainder by 3 tells the formats apart: 6 items are two points, 8 items are two angles
    // and two points, and 7 items fit neither. Without angles the conformers all get the same
    // default eta and theta, so one bin is enough.
    if (k > 0 && k % 3 == 0) {
        std::fprintf(stderr,
                     "first data line of file %s suggests old Marlune conformers format, that is without eta theta, "
                     "all data will be loaded in one eta-theta bin\n"
                     "variables numberOfEtaBins and numberOfThetaBins are set to 1\n",
                     fileName);
        numberOfEtaBins = 1;
        numberOfThetaBins = 1;
        return false;
    }
    if (k % 3 != 2)
        fatal("improper format of data in conformers file %s\n"
              "proper line format is: valueEta valueTheta x1 y1 z1  ... xn yn zn\n"
              "of old line format (wout Eta Theta): x1 y1 z1 ... xn yn zn\n",
              fileName);
    return true;
}

void RNAConformers_ReadAndStore::fillBins()
{
    // The widths must be set before the first call of binOf, which divides by them.
    etaBinWidth = TWO_PI / numberOfEtaBins;
    thetaBinWidth = TWO_PI / numberOfThetaBins;
    bins.assign(static_cast<size_t>(numberOfEtaBins) * numberOfThetaBins, std::vector<RNAConformer*>());
    // The first pass counts the conformers of each bin so that its list is reserved at its final
    // size; the second fills the lists, keeping file order within a bin.
    std::vector<size_t> sizes(bins.size(), 0);
    for (const RNAConformer* conformer : allConformers)
        ++sizes[binOf(conformer->get_bbAngleEta(), conformer->get_bbAngleTheta())];
    for (size_t b = 0; b < bins.size(); ++b)
        bins[b].reserve(sizes[b]);
    for (RNAConformer* conformer : allConformers)
        bins[binOf(conformer->get_bbAngleEta(), conformer->get_bbAngleTheta())].push_back(conformer);
}

void RNAConformers_ReadAndStore::printOccupancy() const
{
    for (int theta = 0; theta < numberOfThetaBins; ++theta) {
        for (int eta = 0; eta < numberOfEtaBins; ++eta) {
            // Each printed row is one theta bin and each column one eta bin, in the same layout as
            // binOf.
            const size_t bin = static_cast<size_t>(theta) * numberOfEtaBins + eta;
            std::fprintf(stderr, "%5d ", static_cast<int>(bins[bin].size()));
        }
        std::fprintf(stderr, "\n");
    }
}

// Sets the state that both getRandomConformer overloads draw from, so calls to either one affect
// the numbers the other gets.
void RNAConformers_ReadAndStore::seed_myRand(unsigned long seed) { randState = seededRand48State(seed); }

RNAConformer* RNAConformers_ReadAndStore::getRandomConformer() { return drawFrom(allConformers); }

RNAConformer* RNAConformers_ReadAndStore::getRandomConformer(double eta, double theta)
{
    // Only the one bin that holds these angles is searched; neighbouring bins are not tried when
    // it is empty.
    return drawFrom(getBin(eta, theta));
}

RNAConformer* RNAConformers_ReadAndStore::drawFrom(const std::vector<RNAConformer*>& list)
{
    // Callers must be ready for nullptr. An empty list returns before a random number is drawn.
    if (list.empty())
        return nullptr;
    const double u = nextRand48(randState);
    // Truncation turns u into an index: with 5 conformers, u = 0.5 gives 2.5 and so entry 2. The
    // index stays inside the list as long as u is in [0, 1).
    return list[static_cast<size_t>(u * static_cast<double>(list.size()))];
}

int RNAConformers_ReadAndStore::calc_i_bbAngleEta(double eta) const
{
    return angleBin(eta, etaBinWidth, numberOfEtaBins);
}

int RNAConformers_ReadAndStore::calc_i_bbAngleTheta(double theta) const
{
    return angleBin(theta, thetaBinWidth, numberOfThetaBins);
}

size_t RNAConformers_ReadAndStore::binOf(double eta, double theta) const
{
    // Eta varies fastest: with 36 eta bins, theta bin 2 and eta bin 5 give 2 * 36 + 5 = 77.
    return static_cast<size_t>(calc_i_bbAngleTheta(theta)) * numberOfEtaBins + calc_i_bbAngleEta(eta);
}

// The caller gets its own copy of the list, but the conformers it points to still belong to the
// store and must not be deleted or used after it is gone.
std::vector<RNAConformer*> RNAConformers_ReadAndStore::getConformersVector() const { return allConformers; }

std::vector<RNAConformer*> RNAConformers_ReadAndStore::getConformersVector(double eta, double theta) const
{
    return getBin(eta, theta);
}

const std::vector<RNAConformer*>& RNAConformers_ReadAndStore::getBin(double eta, double theta) const
{
    // The index needs no range check here, since angleBin clamps both angles to existing bins.
    return bins[binOf(eta, theta)];
}
